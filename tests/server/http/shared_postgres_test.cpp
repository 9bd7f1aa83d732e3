// Two server processes on one PostgreSQL database, as behind a load
// balancer: what one accepts, the other ranks, and its tokens work on both.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "tests/support/backend_server.h"
#include "tests/support/throwaway_postgres.h"

namespace {

TEST(SharedPostgresTest, AScorePostedThroughOneServerIsRankedByAnother) {
  std::string why;
  auto* pg = testing_support::ThrowawayPostgres::Get(&why);
  // Without a database the test is skipped, not failed, and the reason goes into the report.
  if (!pg) GTEST_SKIP() << why;
  // Both servers are given this one address, so a score stored through the first can be read
  // through the second. The check for a single entry below needs a schema without earlier scores.
  const std::string address = pg->FreshSchema();
  testing_support::BackendServer first({"--postgres", address, "--threads", "2"});
  testing_support::BackendServer second({"--postgres", address, "--threads", "2"});
  ASSERT_TRUE(first.ok()) << first.process().output();
  ASSERT_TRUE(second.ok()) << second.process().output();
  EXPECT_NE(first.startLine().find("store postgresql"), std::string::npos) << first.startLine();

  httplib::Client a("127.0.0.1", first.port()), b("127.0.0.1", second.port());
  const auto login = a.Post("/v1/auth/device", R"({"deviceId": "device-0000000001", "displayName": "Ann"})",
                            "application/json");
  ASSERT_TRUE(login);
  ASSERT_EQ(login->status, 200) << login->body;
  const auto account = nlohmann::json::parse(login->body);
  // The first server issued this token, and the second receives it below, so the board is returned
  // only if a server accepts a token it did not issue itself.
  const httplib::Headers bearer = {{"Authorization", "Bearer " + account["token"].get<std::string>()}};
  const auto post = a.Post(
      "/v1/events", bearer,
      R"({"eventKey": "SUBMIT_SCORE", "attributes": {"SCORE": 4321, "NAME": "Ann", "IMAGE": "aHR0cDovL2EuYi9j"}})",
      "application/json");
  // An httplib result is false when no response arrived, so it is asserted before the status is
  // read through it.
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 200) << post->body;

  const auto board = b.Get("/v1/leaderboards/Score_LeaderBoard?count=10", bearer);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->status, 200) << board->body;
  const auto entries = nlohmann::json::parse(board->body)["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["data"]["SCORE"], 4321);
  EXPECT_EQ(entries[0]["data"]["userId"], account["userId"]);
  // An exit code of 0 shows that the server ended in order on the signal.
  EXPECT_EQ(first.process().Stop(SIGTERM), 0);
  EXPECT_EQ(second.process().Stop(SIGTERM), 0);
}

}  // namespace
