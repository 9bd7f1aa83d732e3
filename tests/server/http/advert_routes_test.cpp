// The house adverts on lanecutter-server, a real process on a loopback port:
// the lists the game reads, with picture links that lead back to the server,
// and the refusals.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

#include <nlohmann/json.hpp>

#include "ads/data_cross_ads.h"
#include "ads/sdk/advert_list.h"
#include "tests/support/backend_server.h"
#include "tests/support/temp_dir.h"

namespace {

struct AdvertRoutesTest : testing::Test {
  // The order of these members matters: the server needs the directory's path, the client needs
  // the server's port, and members are built in the order they are declared.
  testing_support::TempDir dir;
  testing_support::BackendServer server{{"--db", (dir / "backend.db").string()}};
  httplib::Client client{"127.0.0.1", server.port()};

  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running against a server that did not
    // start.
    ASSERT_TRUE(server.ok()) << server.process().output();
    client.set_read_timeout(5, 0);
  }
  /// Fetches an absolute link of this server; its status, or 0.
  int Fetch(const std::string& link, std::string* body = nullptr) {
    const std::string prefix = server.url();
    // A link to any other host gives 0 without a request. The tests expect 200, so such a link
    // fails them.
    if (link.rfind(prefix, 0) != 0) return 0;
    // The client already holds the host and port, so only the path and query after the prefix are
    // passed on.
    const auto r = client.Get(link.substr(prefix.size()));
    if (r && body) *body = r->body;
    return r ? r->status : 0;
  }
};

TEST_F(AdvertRoutesTest, TheAdvertListsPicturesComeFromTheServerItself) {
  const auto r = client.Get("/v1/ads?gameId=lanecutter");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  std::string error;
  // The parser also gets the address the list came from. The links it returns must be absolute, as
  // Fetch compares them with the server's own address.
  const auto list = Kivo::NativePlugin::ParseAdvertList(r->body, &error, server.url() + "/v1/ads?gameId=lanecutter");
  ASSERT_TRUE(list) << error;
  // A set, so a picture shared by several creatives or by both placements is fetched once.
  std::set<std::string> pictures;
  for (const char* placement : {"video", "rewardedVideo"}) {
    ASSERT_GE(list->placements.at(placement).size(), 3u) << placement;
    for (const auto& creative : list->placements.at(placement))
      pictures.insert(creative.pictures.begin(), creative.pictures.end());
  }
  for (const std::string& picture : pictures) {
    std::string body;
    ASSERT_EQ(Fetch(picture, &body), 200) << picture;
    // These eight bytes are the PNG signature, so some other body sent with status 200 does not
    // pass.
    EXPECT_EQ(body.substr(0, 8), "\x89PNG\r\n\x1a\n") << picture;
  }

  const auto promo = client.Get("/v1/crosspromo.json");
  ASSERT_TRUE(promo);
  const auto data = Kivo::NativePlugin::ParseDataCrossAds(promo->body, server.url() + "/v1/crosspromo.json");
  ASSERT_TRUE(data);
  ASSERT_GE(data->elements.size(), 3u);
  for (const auto& game : data->elements) {
    EXPECT_EQ(Fetch(game.imageHorizontal), 200) << game.imageHorizontal;
    EXPECT_EQ(Fetch(game.imageVertical), 200) << game.imageVertical;
  }
}

TEST_F(AdvertRoutesTest, BadGameIdsAndUnknownPicturesAreRefusedWithJson) {
  // The game id is missing, empty, holds an encoded space or holds path characters; each is a 400.
  for (const char* path : {"/v1/ads", "/v1/ads?gameId=", "/v1/ads?gameId=a%20b", "/v1/ads?gameId=../x"}) {
    const auto r = client.Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 400) << path;
    // With exceptions off, a body that is not JSON parses to a discarded value, for which contains
    // gives false: the check fails instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(r->body, nullptr, false).contains("error")) << path;
  }
  // One path names a picture that is not there; the others try to leave the adverts folder, with
  // ".." written plainly and percent-encoded. All get the same 404.
  for (const char* path : {"/v1/adverts/bubble_pilot/99.png", "/v1/adverts/../data/art_manifest.json",
                           "/v1/adverts/%2e%2e/data/x.png"}) {
    const auto r = client.Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
}

}  // namespace
