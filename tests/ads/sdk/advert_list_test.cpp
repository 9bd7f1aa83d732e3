// The advert list from the backend is outside input: malformed or oversized
// lists give nothing, and a creative that breaks a bound is left out while
// the others still serve.
#include "ads/sdk/advert_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace Kivo::NativePlugin;

// Checks the parser of the advert list on JSON text built in memory. The tests start from one
// valid creative and mostly change a single value, so a refusal can be put down to that value. Two
// outcomes are kept apart: text that is not a list gives no result, while a bad creative inside a
// good list is dropped alone. The address the list came from matters too, since it completes
// relative pictures and decides whether file pictures are allowed.
nlohmann::json Creative() {
  return {{"id", "bubble-pilot"},
          {"pictures", {"http://127.0.0.1:1/a.png", "https://ads.example/b.png"}},
          {"frameRate", 6},
          {"duration", 12},
          {"skippableAfter", 5},
          {"link", "https://kivo.games/bubble-pilot"}};
}

// Puts the creative under test first and a valid one after it, so one creative left means that the
// tested one was dropped, and two mean that both were kept.
std::string ListOf(const nlohmann::json& creative) {
  return nlohmann::json{{"placements", {{"video", {creative, Creative()}}}}}.dump();
}

TEST(AdvertListTest, AValidListKeepsEveryValue) {
  const auto list = ParseAdvertList(ListOf(Creative()));
  ASSERT_TRUE(list);
  const AdvertCreative& c = list->placements.at("video").front();
  EXPECT_EQ(c.id, "bubble-pilot");
  EXPECT_EQ(c.pictures.size(), 2u);
  EXPECT_FLOAT_EQ(c.frameRate, 6);
  EXPECT_FLOAT_EQ(c.duration, 12);
  ASSERT_TRUE(c.skippableAfter);
  EXPECT_FLOAT_EQ(*c.skippableAfter, 5);
  EXPECT_EQ(c.link, "https://kivo.games/bubble-pilot");
}

TEST(AdvertListTest, ListsThatAreNotListsGiveNothing) {
  // An empty object and a `placements` that is an array are refused just like broken JSON: the
  // member must be there and must be an object.
  for (const std::string text : {"", "null", "[]", "{\"placements\": []}", "{\"placements\"", "{}",
                                 "{\"placements\": {\"video\": 3}} trailing"}) {
    std::string error;
    EXPECT_FALSE(ParseAdvertList(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // This text is well formed, and its padding alone reaches the limit, so only its size can cause
  // the refusal.
  const std::string huge = "{\"placements\": {}, \"pad\": \"" + std::string(AdvertList::kMaxTextBytes, 'x') + "\"}";
  EXPECT_FALSE(ParseAdvertList(huge));
}

TEST(AdvertListTest, ACreativeBreakingABoundIsLeftOutAndTheOthersServe) {
  const auto with = [](const char* key, nlohmann::json value) {
    nlohmann::json c = Creative();
    c[key] = std::move(value);
    return c;
  };
  nlohmann::json tooMany = nlohmann::json::array();
  // The `<=` makes one picture more than allowed, each with an acceptable address.
  for (size_t i = 0; i <= AdvertCreative::kMaxPictures; ++i) tooMany.push_back("http://127.0.0.1:1/a.png");
  nlohmann::json noId = Creative();
  noId.erase("id");
  // Wrong types are refused, not converted: the frame rate "6" is text, while the picture 42 and
  // the link 7 are numbers.
  const nlohmann::json bad[] = {
      noId,
      with("id", ""),
      with("id", std::string(65, 'a')),
      with("pictures", nlohmann::json::array()),
      with("pictures", tooMany),
      with("pictures", {"javascript:alert(1)"}),
      with("pictures", {"ftp://host/a.png"}),
      with("pictures", {42}),
      with("frameRate", 0),
      with("frameRate", 1000),
      with("frameRate", "6"),
      with("duration", 1),
      with("duration", 3600),
      with("skippableAfter", -1),
      with("skippableAfter", 60),
      with("link", "file:///etc/passwd"),
      with("link", 7),
      "not an object",
  };
  for (const nlohmann::json& creative : bad) {
    const auto list = ParseAdvertList(ListOf(creative));
    ASSERT_TRUE(list) << creative.dump();
    EXPECT_EQ(list->placements.at("video").size(), 1u) << creative.dump();
  }
}

TEST(AdvertListTest, OnlyAListReadFromALocalFileMayNameLocalPictures) {
  struct Case {
    const char* listUrl;
    const char* picture;
    const char* kept;  // the address kept, or null when the creative is left out
  };
  // A relative picture replaces the last part of the list's path and the query is dropped, so
  // v1/ads?gameId=x with adverts/g/00.png gives v1/adverts/g/00.png. The FILE: row shows that the
  // scheme is recognised in capitals too.
  const Case cases[] = {
      {"http://127.0.0.1:8080/v1/ads?gameId=x", "file:///home/player/.local/share/lanecutter/avatars/3.png", nullptr},
      {"https://ads.example/v1/ads?gameId=x", "FILE:///etc/hosts", nullptr},
      {"", "file:///assets/b.png", nullptr},  // a list from nowhere known
      {"http://127.0.0.1:8080/v1/ads?gameId=x", "adverts/g/00.png", "http://127.0.0.1:8080/v1/adverts/g/00.png"},
      {"http://127.0.0.1:8080/v1/ads?gameId=x", "https://cdn.example/a.png", "https://cdn.example/a.png"},
      {"file:///opt/lanecutter/assets/", "file:///opt/lanecutter/assets/adverts/g/00.png",
       "file:///opt/lanecutter/assets/adverts/g/00.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.listUrl) + " " + c.picture);
    nlohmann::json creative = Creative();
    creative["pictures"] = {c.picture};
    const auto list = ParseAdvertList(nlohmann::json{{"placements", {{"video", {creative}}}}}.dump(), nullptr, c.listUrl);
    ASSERT_TRUE(list);
    if (!c.kept) {
      // The refused creative was the only one, and a placement left without creatives is absent
      // from the result, not present and empty.
      EXPECT_EQ(list->placements.count("video"), 0u);
      continue;
    }
    ASSERT_EQ(list->placements.count("video"), 1u);
    EXPECT_EQ(list->placements.at("video")[0].pictures, std::vector<std::string>{c.kept});
  }
}

TEST(AdvertListTest, PlacementsAndCreativesAreCapped) {
  nlohmann::json placements = nlohmann::json::object();
  // Both loops go three past their limit, so the text holds too many placements and too many
  // creatives in each.
  for (size_t i = 0; i < AdvertList::kMaxPlacements + 3; ++i) {
    nlohmann::json creatives = nlohmann::json::array();
    for (size_t k = 0; k < AdvertList::kMaxCreatives + 3; ++k) creatives.push_back(Creative());
    placements[std::string("p") + std::to_string(i)] = creatives;
  }
  const auto list = ParseAdvertList(nlohmann::json{{"placements", placements}}.dump());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->placements.size(), AdvertList::kMaxPlacements);
  EXPECT_EQ(list->placements.begin()->second.size(), AdvertList::kMaxCreatives);
}

}  // namespace
