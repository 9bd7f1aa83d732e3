// The backend's advert catalogue: the lists it answers for a game, and the
// packed catalogue that the build draws, read back through the game's own
// advert-list reader so that the three cannot drift apart.
#include "backend/advert_catalogue.h"

#include <gtest/gtest.h>

#include "ads/data_cross_ads.h"
#include "ads/sdk/advert_list.h"
#include "engine/io/asset_root.h"

namespace {

using backend::AdvertCatalogue;

// Builds a small valid manifest of two adverts whose frame path and links carry the game's id, so
// a check can tell whose entry it got: "b" has the frame adverts/b/00.png. The two still pictures
// are shared. Each call returns a new value, so a test may damage its copy freely.
nlohmann::json Manifest() {
  const auto game = [](const char* id) {
    return nlohmann::json{{"id", id},
                          {"nameGame", std::string("Game ") + id},
                          {"frames", {"adverts/" + std::string(id) + "/00.png"}},
                          {"frameRate", 6},
                          {"duration", 12},
                          {"linkWeb", "https://kivo.games/" + std::string(id)},
                          {"linkAndroid", "https://play.google.com/store/apps/details?id=" + std::string(id)},
                          {"linkiOs", "https://apps.apple.com/app/" + std::string(id)},
                          {"imageHorizontal", "adverts/h.png"},
                          {"imageVertical", "adverts/v.png"}};
  };
  return {{"adverts", {game("a"), game("b")}}};
}

TEST(AdvertCatalogueTest, TheListLeavesTheAskingGameOutAndOnlyInterstitialsMayBeSkipped) {
  // The asking game "a" is dropped from both placements, which leaves "b" alone in each. An id
  // that is not in the manifest, such as "other", drops nobody, hence the two entries further
  // down.
  const auto catalogue = AdvertCatalogue::FromManifest(Manifest());
  ASSERT_TRUE(catalogue);
  const nlohmann::json ads = catalogue->Ads("a", "http://host:8080/");
  const auto& video = ads["placements"]["video"];
  const auto& rewarded = ads["placements"]["rewardedVideo"];
  ASSERT_EQ(video.size(), 1u);
  ASSERT_EQ(rewarded.size(), 1u);
  EXPECT_EQ(video[0]["id"], "b");
  EXPECT_EQ(video[0]["pictures"][0], "http://host:8080/adverts/b/00.png");
  EXPECT_EQ(video[0]["skippableAfter"], AdvertCatalogue::kSkippableAfter);
  // The key must be absent altogether, not zero.
  EXPECT_FALSE(rewarded[0].contains("skippableAfter"));
  EXPECT_EQ(catalogue->Ads("other", "").at("placements").at("video").size(), 2u);

  // The cross promotion takes no asking game, so both games stay, in manifest order. The base goes
  // in front of picture paths only; links are passed on as they are.
  const nlohmann::json promo = catalogue->CrossPromo("file:///r/");
  ASSERT_EQ(promo["elements"].size(), 2u);
  EXPECT_EQ(promo["elements"][1]["imageVertical"], "file:///r/adverts/v.png");
  EXPECT_EQ(promo["elements"][1]["linkWeb"], "https://kivo.games/b");
}

TEST(AdvertCatalogueTest, AManifestWithoutUsableAdvertsIsRefusedWithAReason) {
  nlohmann::json noFrames = Manifest();
  noFrames["adverts"][0]["frames"] = nlohmann::json::array();
  nlohmann::json badId = Manifest();
  badId["adverts"][1]["id"] = "a b";
  // In the last two manifests one advert is still sound, so these cases also show that a single
  // bad advert refuses the whole manifest.
  for (const nlohmann::json& manifest : {nlohmann::json::object(), nlohmann::json{{"adverts", 3}}, noFrames, badId}) {
    // Declared inside the loop, so that a reason left by one manifest cannot pass for the next
    // one's.
    std::string error;
    EXPECT_FALSE(AdvertCatalogue::FromManifest(manifest, &error)) << manifest.dump();
    EXPECT_FALSE(error.empty());
  }
}

TEST(AdvertCatalogueTest, GameIds) {
  for (const char* ok : {"lanecutter", "house-ads_2", "a.b"}) EXPECT_TRUE(AdvertCatalogue::ValidGameId(ok)) << ok;
  // The ids refused are empty, 65 characters long, or hold a space, "&", "=" or "/". Since "a.b"
  // is accepted, a dot by itself is no ground for refusal.
  for (const std::string& bad : {std::string(), std::string(65, 'a'), std::string("a b"), std::string("a&b=c"),
                                std::string("../x")})
    EXPECT_FALSE(AdvertCatalogue::ValidGameId(bad)) << bad;
}

TEST(AdvertCatalogueTest, ThePackedAdvertsAreShortAnimationsTheGameAccepts) {
  std::string error;
  const auto catalogue = AdvertCatalogue::FromResources(engine::AssetRoot(), &error);
  ASSERT_TRUE(catalogue) << error;
  ASSERT_GE(catalogue->games().size(), 3u);
  const auto list = Kivo::NativePlugin::ParseAdvertList(catalogue->Ads("lanecutter", "file:///r/").dump(), &error, "file:///r/");
  ASSERT_TRUE(list) << error;
  for (const char* placement : {"video", "rewardedVideo"}) {
    const auto& creatives = list->placements.at(placement);
    // Equal sizes need two things: the reader dropped no advert, and no packed game has the id
    // "lanecutter", which Ads would have left out.
    ASSERT_EQ(creatives.size(), catalogue->games().size()) << placement << ": a packed advert was refused";
    for (const auto& creative : creatives) {
      EXPECT_GE(creative.duration, 10) << creative.id;
      EXPECT_LE(creative.duration, 15) << creative.id;
      EXPECT_GT(creative.pictures.size(), 1u) << creative.id;
      EXPECT_FALSE(creative.link.empty()) << creative.id;
    }
  }
}

}  // namespace
