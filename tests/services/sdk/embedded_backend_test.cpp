// The in-process backend: always available, answers in the frame loop, and
// keeps the same player across runs on the same data directory.
#include "services/sdk/embedded_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/preference_store.h"
#include "engine/util/base64.h"
#include "tests/support/temp_dir.h"

namespace {

// The preference store and the directory belong to the fixture, so several backends made in one
// test see the same device and the same database.
struct EmbeddedBackendTest : testing::Test {
  testing_support::TempDir dir;
  engine::PreferenceStore prefs;

  /// Frames until `done` holds (bounded: the worker syncs to disk).
  static void FramesUntil(sdk::BackendSdk& backend, const std::function<bool()>& done) {
    // Real time bounds the wait at 10 seconds. Running out is no failure here, so callers check
    // for themselves that their answer arrived.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      backend.BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Returns the user id, or an empty string when the login was refused or no answer came in time.
  // An empty profile id logs in the device's own user.
  static std::string Login(sdk::BackendSdk& backend, const std::string& name, const std::string& profileId = "") {
    std::optional<sdk::AuthenticationResponse> answer;
    backend.AuthenticateDevice(profileId, name, [&](const sdk::AuthenticationResponse& r) { answer = r; });
    // The callback may run only from BeginFrame, so right after the call the answer must still be
    // unset.
    EXPECT_FALSE(answer);  // never inside the call
    FramesUntil(backend, [&] { return answer.has_value(); });
    return answer && !answer->hasErrors ? answer->userId : std::string();
  }
};

TEST_F(EmbeddedBackendTest, ItIsAvailableFromTheFirstFrameAndSaysSoOnce) {
  sdk::EmbeddedBackend backend(dir / "backend.db", prefs);
  std::vector<bool> heard;
  backend.AddAvailabilityListener([&](bool a) { heard.push_back(a); });
  EXPECT_TRUE(heard.empty());
  backend.BeginFrame();
  backend.BeginFrame();
  // Two frames have run by now, and a single entry shows that the second one did not repeat the
  // notice.
  EXPECT_EQ(heard, std::vector<bool>{true});
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the
  // address starts with the scheme.
  EXPECT_EQ(backend.AvatarAddress(2).rfind("file://", 0), 0u);
  EXPECT_NE(backend.AvatarAddress(2).find("/avatars/2.png"), std::string::npos);
}

TEST_F(EmbeddedBackendTest, PostsAreRankedAndThePlayerIsTheSameInTheNextRun) {
  // Declared outside the block, because the first backend must be destroyed before the next one
  // opens the same database while its user id is still needed for comparison.
  std::string user;
  {
    sdk::EmbeddedBackend backend(dir / "backend.db", prefs);
    user = Login(backend, "Ann");
    ASSERT_FALSE(user.empty());
    std::optional<sdk::LogEventResponse> posted;
    // The profile's avatar is a packed picture.
    backend.LogEvent("SUBMIT_SCORE", {{"SCORE", int64_t{640}}, {"NAME", std::string("Ann")},
                                      {"IMAGE", engine::Base64Encode(backend.AvatarAddress(1))}},
                     [&](const sdk::LogEventResponse& r) { posted = r; });
    FramesUntil(backend, [&] { return posted.has_value(); });
    ASSERT_TRUE(posted);
    EXPECT_FALSE(posted->hasErrors) << posted->error;
    EXPECT_EQ(backend.eventsAccepted(), 1);
  }
  sdk::EmbeddedBackend again(dir / "backend.db", prefs);
  // The player name differs from the first run, yet the user is the same: identity hangs on the
  // stored device, not on the name.
  EXPECT_EQ(Login(again, "Annie"), user);
  // Another local profile of this device is another user, the same in every login.
  const std::string other = Login(again, "Cyd", "profile-2");
  EXPECT_FALSE(other.empty());
  EXPECT_NE(other, user);
  EXPECT_EQ(Login(again, "Cyd", "profile-2"), other);
  EXPECT_EQ(Login(again, "Annie"), user);
  std::optional<sdk::LeaderboardDataResponse> board;
  again.LeaderboardData("Score_LeaderBoard", 10, [&](const sdk::LeaderboardDataResponse& r) { board = r; });
  FramesUntil(again, [&] { return board.has_value(); });
  ASSERT_TRUE(board);
  ASSERT_FALSE(board->hasErrors) << board->error;
  // Two users have logged in by now, but only the first one posted, so the board has one entry.
  ASSERT_EQ(board->entries.size(), 1u);
  EXPECT_EQ(board->entries[0].rank, 1);
  EXPECT_EQ(board->entries[0].data["SCORE"], 640);
  EXPECT_EQ(board->entries[0].data["userId"], user);
}

TEST_F(EmbeddedBackendTest, BadInputIsAnErrorResponse) {
  sdk::EmbeddedBackend backend(dir / "backend.db", prefs);
  // A name of 21 characters is refused. The next login succeeds on the same backend, so a refused
  // login does not block later ones.
  EXPECT_TRUE(Login(backend, std::string(21, 'x')).empty());
  ASSERT_FALSE(Login(backend, "Ann").empty());
  std::optional<sdk::LogEventResponse> posted;
  // Sent while logged in, so a missing session cannot be the reason for the refusal.
  backend.LogEvent("SUBMIT_SCORE", {{"SCORE", int64_t{-5}}, {"NAME", std::string("Ann")}},
                   [&](const sdk::LogEventResponse& r) { posted = r; });
  FramesUntil(backend, [&] { return posted.has_value(); });
  ASSERT_TRUE(posted);
  EXPECT_TRUE(posted->hasErrors);
  EXPECT_NE(posted->error.find("400"), std::string::npos) << posted->error;
  // The counter covers accepted posts only, so a refused one leaves it at 0.
  EXPECT_EQ(backend.eventsAccepted(), 0);
}

}  // namespace
