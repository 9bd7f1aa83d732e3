// The cross-promotion on lists and pictures in files: which entry, picture
// and link are used, that the link always goes with the picture on screen,
// that a long list keeps its newest games, and that a bad list leaves the
// component inert with one warning.
#include "ads/ads_kivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ads_button_image.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/ui/image.h"
#include "tests/ads/advert_web_scene.h"
#include "tests/support/http_test_server.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Kivo::NativePlugin;

struct AdsKivoTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::AdvertWebScene w;
  AdsKivo* kivo = nullptr;
  engine::Image* image = nullptr;

  void WritePicture(const std::string& name, int width, int height) {
    const auto png = testing_support::MakePng(width, height);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a component reads it.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  /// Game `i`'s entry: pictures 10(i+1) wide (horizontal) or tall (vertical), relative to the list.
  nlohmann::json Entry(int i) {
    // Game 0 gets a 20x10 horizontal and a 10x20 vertical picture, game 2 a 60x30 and a 30x60.
    // Widths can repeat across games: 20 is also the vertical width of game 1, so an expected
    // width means something only when the screen's shape is known.
    const int side = 10 * (i + 1);
    const std::string n = std::to_string(i);
    WritePicture("h" + n + ".png", side * 2, side);
    WritePicture("v" + n + ".png", side, side * 2);
    return {{"nameGame", "Game " + n},        {"imageHorizontal", "h" + n + ".png"},
            {"imageVertical", "v" + n + ".png"}, {"linkAndroid", "https://play.google.com/store/apps/details?id=g" + n},
            {"linkiOs", "https://apps.apple.com/app/g" + n}, {"linkWeb", "https://kivo.games/g" + n},
            {"unknownMember", 1}};
  }
  void WriteList(const std::string& text) { std::ofstream(dir / "list.json", std::ios::trunc) << text; }
  void WriteGames(int count) {
    nlohmann::json elements = nlohmann::json::array();
    for (int i = 0; i < count; ++i) elements.push_back(Entry(i));
    WriteList(nlohmann::json{{"elements", elements}}.dump());
  }
  // Each call adds a new image and component and points the fixture at them; those of an earlier
  // call stay in the scene. No frame is stepped here, so a test may still change `url` right
  // afterwards.
  void Start(AdsKivo::TypeShow type = AdsKivo::TypeShow::NEWEST) {
    engine::SceneObject& object = w.t.scene.CreateObject("CrossPromotion");
    image = &object.AddComponent<engine::Image>();
    kivo = &w.t.scene.CreateObject("AdsKivo").AddComponent<AdsKivo>();
    kivo->url = "file://" + (dir / "list.json").string();
    kivo->images = image;
    kivo->typeShow = type;
  }
  bool Prepared() {
    return w.RunUntil([&] { return kivo->currentTexture != nullptr; });
  }
  std::string TapLink() {
    // Start adds no tap handler, so one found here was put there by the component. Without one,
    // the text returned matches no link and the comparison fails readably instead of reading
    // through null.
    AdsButtonImage* button = image->gameObject().GetComponent<AdsButtonImage>();
    return button ? button->urlImage : std::string("(no tap handler)");
  }
};

TEST_F(AdsKivoTest, NewestShowsTheLastGameEveryTimeWithItsLink) {
  WriteGames(3);
  w.app.SetPlatform(engine::RuntimePlatform::Android);
  Start();
  kivo->ShowAds();  // before any picture: nothing
  EXPECT_EQ(image->sprite, nullptr);
  ASSERT_TRUE(Prepared());
  // Repeated showings must stay on game 2, since NEWEST does not move on through the list. The
  // five frames ending each round leave time for a wrongly chosen picture to arrive and be
  // noticed.
  for (int i = 0; i < 3; ++i) {
    kivo->ShowAds();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->rect.width, 30) << "the last game's vertical picture on the portrait screen";
    EXPECT_EQ(TapLink(), "https://play.google.com/store/apps/details?id=g2");
    EXPECT_EQ(kivo->shownLink(), TapLink());
    w.RunUntil([] { return false; }, 5);
  }
  image->gameObject().GetComponent<AdsButtonImage>()->OnClick();
  EXPECT_EQ(w.links.opened(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=g2"});
}

TEST_F(AdsKivoTest, TheScreensShapeChoosesThePictureAndThePlatformTheLink) {
  struct Case {
    int width, height;
    engine::RuntimePlatform platform;
    float pictureWidth;
    const char* link;
  };
  // Game 0 is 20 wide in its horizontal picture and 10 in its vertical one. The square 500x500
  // screen expects 10, so equal sides count as portrait, and the Windows editor expects the
  // Android link.
  const Case cases[] = {
      {960, 540, engine::RuntimePlatform::Android, 20, "https://play.google.com/store/apps/details?id=g0"},
      {500, 500, engine::RuntimePlatform::IPhonePlayer, 10, "https://apps.apple.com/app/g0"},
      {540, 960, engine::RuntimePlatform::LinuxPlayer, 10, "https://kivo.games/g0"},
      {540, 960, engine::RuntimePlatform::WindowsEditor, 10, "https://play.google.com/store/apps/details?id=g0"},
  };
  WriteGames(1);
  for (const Case& c : cases) {
    // Shape and platform are set before Start, so the new component sees them from its first
    // frame.
    w.screen.width = c.width;
    w.screen.height = c.height;
    w.app.SetPlatform(c.platform);
    Start();
    ASSERT_TRUE(Prepared());
    kivo->ShowAds();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->rect.width, c.pictureWidth) << c.width << "x" << c.height;
    EXPECT_EQ(TapLink(), c.link) << engine::EnumName(c.platform);
  }
}

TEST_F(AdsKivoTest, TheTapAlwaysOpensTheGameOfThePictureOnScreen) {
  WriteGames(2);
  w.app.SetPlatform(engine::RuntimePlatform::Android);
  Start(AdsKivo::TypeShow::RANDOM);
  ASSERT_TRUE(Prepared());
  bool linkRanAhead = false;
  for (int round = 0; round < 12; ++round) {
    kivo->ShowAds();
    kivo->ShowAds();  // again before the next picture has arrived
    // Both pictures are vertical here, 10 wide for game 0 and 20 for game 1, so the width alone
    // says which link the tap must open.
    const int game = image->sprite->rect.width == 10 ? 0 : 1;
    EXPECT_EQ(TapLink(), "https://play.google.com/store/apps/details?id=g" + std::to_string(game));
    // `currentLinkGame` can already belong to the next game while its picture is still loading;
    // the tap link must stay with the sprite. At least one round has to catch the two apart,
    // otherwise the comparison above would also pass for a component that confused them.
    linkRanAhead |= kivo->currentLinkGame != TapLink();
    w.RunUntil([] { return false; }, 3);
  }
  EXPECT_TRUE(linkRanAhead) << "the rounds never chose another game ahead of its picture";
}

TEST_F(AdsKivoTest, ABadListLeavesItInertWithOneWarning) {
  testing_support::HttpTestServer server([](const std::string&) {
    testing_support::HttpTestServer::Response r;
    r.status = 500;
    r.body = "{\"elements\": []}";
    return r;
  });
  const std::string cases[] = {
      "",                                   // no file at all (written below as missing)
      "{\"elements\": ",                    // cut short
      "[]",                                 // not an object
      "{\"elements\": {}}",                 // not a list
      "{\"elements\": [{\"nameGame\": \"x\", \"imageVertical\": \"javascript:1\"}]}",
      "{\"elements\": [], \"pad\": \"" + std::string(80 * 1024, 'x') + "\"}",  // over the bound
      "http",                               // a server answering 500
  };
  for (const std::string& text : cases) {
    std::filesystem::remove(dir / "list.json");
    if (!text.empty() && text != "http") WriteList(text);
    // A capture per case starts the count afresh. Components of earlier cases are still in the
    // scene, so one of them warning again would also push the count past one.
    engine::Log::Capture log;
    Start();
    if (text == "http") kivo->url = server.Url("/v1/crosspromo.json");
    w.RunUntil([] { return false; }, 20);
    kivo->ShowAds();
    EXPECT_EQ(image->sprite, nullptr) << text.substr(0, 60);
    EXPECT_FALSE(kivo->shownLink());
    const bool listRefused = text.find("javascript") == std::string::npos;  // that one is a list, of nothing usable
    // The list with the javascript: picture is well formed, so this warning must not appear for
    // it, although its only entry is unusable and the image stays empty.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Cross-promotion: no list"), listRefused ? 1u : 0u)
        << text.substr(0, 60);
  }
}

TEST_F(AdsKivoTest, APictureThatCannotBeShownIsSaidOnce) {
  WriteGames(1);
  // The list still names v0.png, the picture for a portrait screen, so the list is accepted and
  // only the picture fails to load.
  std::filesystem::remove(dir / "v0.png");
  engine::Log::Capture log;
  Start();
  w.RunUntil([] { return false; }, 20);
  kivo->ShowAds();
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Cross-promotion: its picture cannot be shown"), 1u);
}

TEST_F(AdsKivoTest, OfAListOverItsBoundTheNewestGamesAreKept) {
  nlohmann::json elements = nlohmann::json::array();
  for (int i = 0; i < 70; ++i) {
    // Alternating two entries rewrites the same four files; the name and web link tell the 70
    // games apart.
    nlohmann::json game = Entry(i % 2);  // small pictures
    game["nameGame"] = "Game " + std::to_string(i);
    game["linkWeb"] = "https://kivo.games/g" + std::to_string(i);
    elements.push_back(game);
  }
  elements.push_back({{"nameGame", "no picture"}, {"linkWeb", "https://kivo.games/none"}});  // newer, unusable
  WriteList(nlohmann::json{{"elements", elements}}.dump());
  w.app.SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  Start();
  ASSERT_TRUE(Prepared());
  kivo->ShowAds();
  EXPECT_EQ(TapLink(), "https://kivo.games/g69");
  ASSERT_EQ(kivo->data.elements.size(), DataCrossAds::kMaxElements);
  // The games kept are 6 to 69, which makes 64. The unusable entry takes no place: had it been
  // counted before being dropped, Game 6 would have been pushed out.
  EXPECT_EQ(kivo->data.elements.front().nameGame, "Game 6");
}

TEST(DataCrossAdsTest, RelativeLinksResolveAgainstTheList) {
  // The list's file name is dropped, then each .. removes one directory: /a/data/ becomes /a/, and
  // adverts/p.png is added to it.
  EXPECT_EQ(ResolveLink("file:///a/data/list.json", "../adverts/p.png"), "file:///a/adverts/p.png");
  EXPECT_EQ(ResolveLink("http://h:1/v1/list.json", "p.png"), "http://h:1/v1/p.png");
  EXPECT_EQ(ResolveLink("http://h:1/list.json", "../../p.png"), "http://h:1/p.png") << "never above the host";
  EXPECT_EQ(ResolveLink("http://h/list.json", "https://o/p.png"), "https://o/p.png");
}

TEST(DataCrossAdsTest, ThePackedListNamesEveryGameWithPicturesThatExist) {
  const std::string url = "file://" + std::filesystem::absolute(engine::AssetRoot()).string() + "/data/crosspromo.json";
  std::ifstream in(engine::AssetRoot() / "data" / "crosspromo.json");
  // The extra parentheses around the first iterator keep this line from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = ParseDataCrossAds(text, url);
  ASSERT_TRUE(data);
  ASSERT_GE(data->elements.size(), 3u);
  for (const CrossAds& game : data->elements) {
    for (const std::string& picture : {game.imageHorizontal, game.imageVertical}) {
      ASSERT_EQ(picture.rfind("file://", 0), 0u) << picture;
      EXPECT_TRUE(std::filesystem::exists(picture.substr(7))) << picture;
    }
    EXPECT_FALSE(game.linkAndroid.empty());
    EXPECT_FALSE(game.linkiOs.empty());
    EXPECT_FALSE(game.linkWeb.empty());
  }
}

}  // namespace
