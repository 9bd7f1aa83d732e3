// The house-advert network against a loopback server: the list and the
// pictures are downloaded, placements become ready, adverts play on the
// layer with their skip, close and click-through rules, results come in a
// later frame, and bad lists or pictures leave it inert.
#include "ads/sdk/house_advert_network.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <optional>

#include "ads/sdk/advert_layer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/ads/advert_web_scene.h"
#include "tests/support/http_test_server.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Kivo::NativePlugin;
using testing_support::HttpTestServer;

// Plays house adverts from a local HTTP server through the real download, network and layer code.
// A test fills the list with Serve or sets a whole response, calls Initialize, waits for a
// placement to become ready, shows it, and then works the layer's buttons while frames are
// stepped. The handler reads the fixture's list when a request arrives, so the list must be in
// place before Initialize. Results land in an optional that stays empty until the handler runs,
// which lets the tests check in which frame they arrive.
std::string Bytes(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

HttpTestServer::Response Answer(int status, std::string body) {
  HttpTestServer::Response r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// An empty `skippableAfter` leaves the member out of the JSON altogether. The link ends in the id,
// so a test can tell from an opened link which creative was playing.
nlohmann::json Creative(const HttpTestServer& server, const std::string& id, const std::string& picture,
                        std::optional<float> skippableAfter) {
  nlohmann::json c = {{"id", id},
                      {"pictures", {server.Url(picture), server.Url(picture)}},
                      {"frameRate", 4},
                      {"duration", 10},
                      {"link", "https://kivo.games/" + id}};
  if (skippableAfter) c["skippableAfter"] = *skippableAfter;
  return c;
}

struct HouseAdvertNetworkTest : ::testing::Test {
  testing_support::AdvertWebScene w;
  HouseAdvertNetwork* network = nullptr;
  AdvertLayer* layer = nullptr;
  std::string list;  // what the server answers for the advert list
  HttpTestServer::Response listResponse;
  // Declared after the members its handler reads: destruction runs in reverse order, so the server
  // is gone before `list` and `listResponse` are.
  HttpTestServer server{[this](const std::string& path) {
    if (path.rfind("/v1/ads?gameId=lanecutter", 0) == 0) {
      HttpTestServer::Response r = listResponse;
      // A test that sets a body in `listResponse` replaces the list; with the body left empty, the
      // text built by Serve is sent.
      if (r.body.empty()) r.body = list;
      return r;
    }
    // The four answers are a usable picture, one too wide to be accepted, a successful answer
    // whose body is no picture, and a 404 for other paths.
    if (path == "/good.png") return Answer(200, Bytes(testing_support::MakePng(8, 8)));
    if (path == "/huge.png") return Answer(200, Bytes(testing_support::MakePng(1500, 8)));
    if (path == "/text.png") return Answer(200, "not a picture");
    return Answer(404, "no");
  }};

  // A test may call this again for a fresh network and layer. The earlier objects stay in the
  // scene, but the fixture's pointers move to the new ones.
  void SetUp() override {
    engine::SceneObject& canvas = w.t.scene.CreateObject("AdvertCanvas");
    layer = &canvas.AddComponent<AdvertLayer>();
    engine::SceneObject& window = w.t.scene.CreateObject("AdvertWindow");
    window.SetParent(&canvas);
    layer->window = &window;
    layer->picture = &w.t.scene.CreateObject("Picture").AddComponent<engine::Image>();
    layer->countdown = &w.t.scene.CreateObject("Seconds").AddComponent<engine::Text>();
    layer->skipButton = &w.t.scene.CreateObject("AdSkipButton");
    layer->closeButton = &w.t.scene.CreateObject("AdCloseButton");
    layer->confirm = &w.t.scene.CreateObject("AdCloseConfirm");
    window.SetActive(false);
    network = &w.t.scene.CreateObject("Network").AddComponent<HouseAdvertNetwork>();
    network->backend = server.Url("");
    network->layer = layer;
  }

  void Serve(const std::vector<nlohmann::json>& video, const std::vector<nlohmann::json>& rewarded) {
    // Converting the vectors explicitly gives JSON arrays, so an empty vector becomes a placement
    // with an empty list.
    nlohmann::json placements = {{"video", nlohmann::json(video)}, {"rewardedVideo", nlohmann::json(rewarded)}};
    list = nlohmann::json{{"placements", placements}}.dump();
  }
  bool Ready(const char* placement, int frames = 400) {
    return w.RunUntil([&] { return network->IsReady(placement); }, frames);
  }
  /// Shows `placement`; the result lands in `result`.
  void Show(const char* placement, std::optional<ShowResult>& result) {
    // The handler keeps a reference to `result`, so the caller's variable must still exist when
    // the advert ends.
    network->Show(placement, {[&result](ShowResult r) { result = r; }});
  }
  void RunSeconds(float seconds) { w.t.RunSeconds(seconds, 0.05f); }
};

TEST_F(HouseAdvertNetworkTest, AnInterstitialPlaysWithSoundHeldAndIsSkippableOnlyAfterItsTime) {
  Serve({Creative(server, "bubble", "/good.png", 5)}, {Creative(server, "gem", "/good.png", std::nullopt)});
  network->Initialize("lanecutter");
  ASSERT_TRUE(Ready("video"));
  EXPECT_TRUE(network->IsReady());  // the default placement
  std::optional<ShowResult> result;
  Show("video", result);
  EXPECT_FALSE(result) << "never inside the call to Show";
  EXPECT_TRUE(layer->isPlaying());
  EXPECT_TRUE(w.t.audio.paused());
  EXPECT_FALSE(network->IsReady("rewardedVideo")) << "one advert at a time";
  // The skip time is 5 seconds. At 4.5 the button is hidden and a direct call to Skip must do
  // nothing either; one second later, at 5.5, both work.
  RunSeconds(4.5f);
  EXPECT_FALSE(layer->skipButton->activeSelf());
  layer->Skip();
  EXPECT_TRUE(layer->isPlaying());
  RunSeconds(1);
  EXPECT_TRUE(layer->skipButton->activeSelf());
  EXPECT_FALSE(layer->closeButton->activeSelf());
  layer->ClickThrough();
  layer->ClickThrough();
  EXPECT_EQ(w.links.opened(), std::vector<std::string>{"https://kivo.games/bubble"}) << "once per showing";
  layer->Skip();
  // Skipping stops the advert and gives the sound back at once, but the result waits for the next
  // frame.
  EXPECT_FALSE(layer->isPlaying());
  EXPECT_FALSE(w.t.audio.paused());
  EXPECT_FALSE(result);
  w.t.Run(1);
  EXPECT_EQ(result, ShowResult::Skipped);
  EXPECT_EQ(network->shown(), (std::map<std::string, int>{{"video", 1}}));

  // The frequency rule holds the next interstitial; the rewarded video stays on offer.
  EXPECT_FALSE(network->IsReady("video"));
  EXPECT_TRUE(network->IsReady("rewardedVideo"));
  // This stops one second short of the gap, and the 1.5 seconds below pass it by half a second, so
  // the wait is bounded from both sides.
  RunSeconds(network->interstitialGap - 1);
  EXPECT_FALSE(network->IsReady("video"));
  RunSeconds(1.5f);
  EXPECT_TRUE(network->IsReady("video"));
  Show("video", result);
  layer->ClickThrough();
  EXPECT_EQ(w.links.opened().size(), 2u) << "a new showing opens its link again";
}

TEST_F(HouseAdvertNetworkTest, ARewardedVideoFinishesAtItsEndAndClosingAsksFirst) {
  Serve({}, {Creative(server, "gem", "/good.png", std::nullopt)});
  // The sound is paused before the advert starts, so the check after its end shows that the
  // earlier state is restored and the sound is not simply switched on.
  w.t.audio.SetPaused(true);  // the player's sound switch is off and stays off
  network->Initialize("lanecutter");
  ASSERT_TRUE(Ready("rewardedVideo"));
  EXPECT_FALSE(network->IsReady("video"));

  std::optional<ShowResult> watched;
  Show("rewardedVideo", watched);
  EXPECT_TRUE(layer->closeButton->activeSelf());
  EXPECT_FALSE(layer->skipButton->activeSelf());
  layer->Skip();  // never on a rewarded video
  layer->Close();
  EXPECT_TRUE(layer->confirm->activeSelf());
  // No frame has run since Show, so the two seconds below would clearly move the time if the
  // question did not hold it.
  const float held = layer->elapsed();
  RunSeconds(2);
  EXPECT_FLOAT_EQ(layer->elapsed(), held) << "the question holds the advert";
  layer->ResumeAdvert();
  // The advert lasts 10 seconds; the extra 0.2 leaves a few frames for the result to be delivered.
  RunSeconds(10.2f);
  EXPECT_EQ(watched, ShowResult::Finished);
  EXPECT_TRUE(w.t.audio.paused());

  // The list has a single rewarded creative, so being ready again means that the same one comes
  // round a second time.
  ASSERT_TRUE(Ready("rewardedVideo")) << "the next creative is preloaded";
  std::optional<ShowResult> closed;
  Show("rewardedVideo", closed);
  layer->ConfirmClose();  // without the question first: nothing
  EXPECT_TRUE(layer->isPlaying());
  layer->Close();
  layer->ConfirmClose();
  w.t.Run(1);
  EXPECT_EQ(closed, ShowResult::Skipped);
  // Both showings count, the one watched to its end and the one closed early.
  EXPECT_EQ(network->shown().at("rewardedVideo"), 2);
}

TEST_F(HouseAdvertNetworkTest, BadListsLeaveItInertAndShowsFail) {
  HttpTestServer::Response hang;
  hang.hang = true;
  const HttpTestServer::Response answers[] = {
      Answer(404, "missing"),
      Answer(200, "{\"placements\": "),
      Answer(200, "[1, 2, 3]"),
      Answer(200, "{\"placements\": {\"video\": \"" + std::string(100 * 1024, 'x') + "\"}}"),
      hang,
  };
  for (const auto& answer : answers) {
    SetUp();  // a fresh network and layer
    listResponse = answer;
    network->Initialize("lanecutter");
    // Sixty frames with a pause of two milliseconds give at least 120 ms for the answer. The wait
    // is expected to fail and so runs to its full length in each case, which is why it is shorter
    // than the default.
    EXPECT_FALSE(Ready("video", 60));
    std::optional<ShowResult> result;
    Show("video", result);
    w.t.Run(1);
    // Showing without an advert still calls the handler, so a caller waiting for the result is not
    // left hanging.
    EXPECT_EQ(result, ShowResult::Failed);
    EXPECT_FALSE(layer->isPlaying());
  }
}

TEST_F(HouseAdvertNetworkTest, ACreativeThatCannotBeShownGivesWayToTheNext) {
  // The first three creatives fail in different ways: a body that is no picture, a picture 1500
  // wide, and a 404. The network has to pass over all three to reach the fourth.
  Serve({Creative(server, "text", "/text.png", 5), Creative(server, "huge", "/huge.png", 5),
         Creative(server, "missing", "/missing.png", 5), Creative(server, "good", "/good.png", 5)},
        {Creative(server, "text", "/text.png", std::nullopt)});
  network->Initialize("lanecutter");
  ASSERT_TRUE(Ready("video"));
  std::optional<ShowResult> result;
  Show("video", result);
  EXPECT_TRUE(layer->isPlaying());
  layer->ClickThrough();
  EXPECT_EQ(w.links.opened(), std::vector<std::string>{"https://kivo.games/good"});
  EXPECT_FALSE(Ready("rewardedVideo", 60)) << "its only creative is broken";
}

TEST_F(HouseAdvertNetworkTest, ARemoteListNamingALocalFileAsItsPictureShowsTheNextCreativeInstead) {
  // A real picture on this machine, such as another program's or the player's own.
  testing_support::TempDir dir;
  // The file exists and is a valid picture of an accepted size, so only its local address can be
  // the reason for leaving it out.
  const std::vector<uint8_t> png = testing_support::MakePng(8, 8);
  std::ofstream(dir / "3.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                        static_cast<std::streamsize>(png.size()));
  nlohmann::json local = Creative(server, "local", "/good.png", 5);
  local["pictures"] = {"file://" + (dir / "3.png").string()};
  Serve({local, Creative(server, "good", "/good.png", 5)}, {});
  network->Initialize("lanecutter");
  ASSERT_TRUE(Ready("video"));
  std::optional<ShowResult> result;
  Show("video", result);
  EXPECT_TRUE(layer->isPlaying());
  // The local creative's link would end in "local", so the link opened proves which of the two is
  // on screen.
  layer->ClickThrough();
  EXPECT_EQ(w.links.opened(), std::vector<std::string>{"https://kivo.games/good"});
}

// How an advert plays, and so whether skipping it gives up its reward, is
// its placement's, whatever its creative's skip time says.
TEST_F(HouseAdvertNetworkTest, ThePlacementNotTheCreativesSkipTimeDecidesHowAnAdvertPlaysAndRewards) {
  struct Case {
    const char* placement;
    std::optional<float> skippableAfter;
    bool closable, skippableAt6;
  };
  const Case cases[] = {
      {"rewardedVideo", std::nullopt, true, false},
      {"rewardedVideo", 2.0f, true, false},  // a skip time on a rewarded video is ignored
      {"video", 5.0f, false, true},
      {"video", std::nullopt, false, false},  // never skipped: watched to its end, it rewards
  };
  network->interstitialGap = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + (c.skippableAfter ? " skippable" : " unskippable"));
    const nlohmann::json creative = Creative(server, "c", "/good.png", c.skippableAfter);
    // The comparison goes through std::string because comparing two const char* values would
    // compare addresses, not text.
    if (std::string(c.placement) == "video") Serve({creative}, {});
    else Serve({}, {creative});
    // Each case gets its own network, which fetches the list just served; all four play on the
    // fixture's one layer.
    HouseAdvertNetwork& fresh = w.t.scene.CreateObject("Fresh").AddComponent<HouseAdvertNetwork>();
    fresh.backend = server.Url("");
    fresh.layer = layer;
    fresh.interstitialGap = 0;
    fresh.Initialize("lanecutter");
    ASSERT_TRUE(w.RunUntil([&] { return fresh.IsReady(c.placement); }, 400));

    std::optional<ShowResult> watched;
    fresh.Show(c.placement, {[&watched](ShowResult r) { watched = r; }});
    // Six seconds is past both skip times, 2 and 5, but short of the 10 second duration, so the
    // buttons show what the placement allows.
    RunSeconds(6);
    EXPECT_EQ(layer->closeButton->activeSelf(), c.closable);
    EXPECT_EQ(layer->skipButton->activeSelf(), c.skippableAt6);
    layer->Skip();
    // Skip ends the advert only in the `video` case with a skip time; in the other three it must
    // change nothing.
    EXPECT_EQ(layer->isPlaying(), !c.skippableAt6);
    // Six and five seconds make eleven, past the end at ten, so the adverts that could not be
    // skipped finish here. The result must arrive within this pass, as `watched` ends with it.
    RunSeconds(5);
    w.t.Run(1);
    EXPECT_EQ(watched, c.skippableAt6 ? ShowResult::Skipped : ShowResult::Finished);
    // The network is removed before the next case brings another one to the shared layer.
    w.t.scene.Destroy(fresh.gameObject());
    w.t.Run(1);
  }
}

}  // namespace
