// The standing reply read as outside input: a well-formed one whatever the
// player's place, and every malformed shape an error, never a crash.
#include "services/sdk/backend_replies.h"

#include <gtest/gtest.h>

namespace {

TEST(BackendRepliesTest, AStandingIsReadWithOrWithoutTheCallersRank) {
  const auto ranked = sdk::ReadStanding(
      200, nlohmann::json::parse(R"({"rank": 12, "total": 340, "entries": [{"rank": 12, "data": {"NAME": "Me"}}]})"));
  // A fatal check, since the fields below mean nothing after an error and entries[0] needs an
  // entry to exist.
  ASSERT_FALSE(ranked.hasErrors) << ranked.error;
  EXPECT_EQ(ranked.rank, 12);
  EXPECT_EQ(ranked.total, 340);
  ASSERT_EQ(ranked.entries.size(), 1u);
  EXPECT_EQ(ranked.entries[0].data["NAME"], "Me");

  // A null rank is a valid reply for a caller who is not on the board. It reads as 0, which cannot
  // be mistaken for a place because a literal rank of 0 is refused.
  const auto unranked = sdk::ReadStanding(200, nlohmann::json::parse(R"({"rank": null, "total": 0, "entries": []})"));
  ASSERT_FALSE(unranked.hasErrors) << unranked.error;
  EXPECT_EQ(unranked.rank, 0);
}

TEST(BackendRepliesTest, AMalformedStandingIsAnError) {
  // In order: rank as text, rank 0, rank 12 of only 3, a negative total, no total, an entry that
  // is no object, no entries, and an array at the top.
  for (const char* body : {R"({"rank": "12", "total": 340, "entries": []})", R"({"rank": 0, "total": 340, "entries": []})",
                           R"({"rank": 12, "total": 3, "entries": []})", R"({"rank": 1, "total": -1, "entries": []})",
                           R"({"rank": 1, "entries": []})", R"({"rank": 1, "total": 1, "entries": [7]})",
                           R"({"rank": 1, "total": 1})", R"([])"}) {
    SCOPED_TRACE(body);
    const auto r = sdk::ReadStanding(200, nlohmann::json::parse(body));
    EXPECT_TRUE(r.hasErrors);
    EXPECT_FALSE(r.error.empty());
  }
  // The status alone makes this an error, and its number has to appear in the message.
  const auto refused = sdk::ReadStanding(404, {{"error", "no such leaderboard"}});
  EXPECT_TRUE(refused.hasErrors);
  EXPECT_NE(refused.error.find("404"), std::string::npos);
}

}  // namespace
