// The verifier plays a posted replay with the game itself: an honest game
// passes, and each kind of forgery, copy or damage is refused with its own reason;
// each replay gives one summary line and none of the game's own.
#include "server/verify/game_replay_verifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "replay_format/replay.h"
#include "content/game_scene.h"
#include "tests/support/recorded_game.h"

namespace {

using testing_support::BotOwner;
using testing_support::RecordedBotGame;

/// A verifier whose summary lines are kept.
struct SummarisedVerifier {
  std::vector<std::string> summaries;
  server::GameReplayVerifier verifier{[this](const std::string& line) { summaries.push_back(line); }};
};

/// The first frame from `from` on with a press in it.
size_t FrameWithPress(const Replay& r, size_t from) {
  for (size_t i = from; i < r.frames.size(); ++i)
    for (const ReplayEvent& e : r.frames[i].events)
      if (e.kind == engine::InputEvent::Kind::Down) return i;
  return r.frames.size();
}

TEST(GameReplayVerifierTest, AnHonestBotGameIsVerified) {
  const Replay& game = RecordedBotGame(7);
  ASSERT_EQ(game.games, 1);
  ASSERT_GT(game.score, 0);
  SummarisedVerifier v;
  engine::Log::Capture log;
  const auto verdict = v.verifier.Verify(EncodeReplay(game), game.score, BotOwner());
  EXPECT_TRUE(verdict.verified) << verdict.reason;
  EXPECT_TRUE(log.Lines().empty()) << "the game's own lines stay out: " << log.Lines()[0].text;
  ASSERT_EQ(v.summaries.size(), 1u);
  EXPECT_EQ(v.summaries[0].rfind("replay of score " + std::to_string(game.score) + " verified in ", 0), 0u)
      << v.summaries[0];
  EXPECT_EQ(v.summaries[0].find("error line"), std::string::npos) << v.summaries[0];
}

// The server verifies on several threads at once, each game in a scene of its
// own: games played side by side pass as each does alone.
TEST(GameReplayVerifierTest, GamesVerifiedOnSeveralThreadsAtOncePassAsTheyDoAlone) {
  const std::vector<const Replay*> games = {&RecordedBotGame(7), &RecordedBotGame(3), &RecordedBotGame(7)};
  std::vector<backend::VerifyVerdict> verdicts(games.size());
  {
    std::vector<std::thread> verifiers;
    server::GameReplayVerifier verifier([](const std::string&) {});
    for (size_t i = 0; i < games.size(); ++i)
      verifiers.emplace_back([&, i] { verdicts[i] = verifier.Verify(EncodeReplay(*games[i]), games[i]->score, BotOwner()); });
    for (std::thread& thread : verifiers) thread.join();
  }
  for (size_t i = 0; i < games.size(); ++i) EXPECT_TRUE(verdicts[i].verified) << i << ": " << verdicts[i].reason;
}

TEST(GameReplayVerifierTest, EachForgeryOrDamageIsRefusedWithItsOwnReason) {
  const Replay& game = RecordedBotGame(7);
  const std::string honest = EncodeReplay(game);
  const auto edited = [&](const std::function<void(Replay&)>& edit) {
    Replay r = game;
    edit(r);
    return EncodeReplay(r);
  };
  struct Case {
    const char* what;
    std::string file;
    int64_t posted;
    const char* reason;
    std::string poster = BotOwner();
  };
  std::string flipped = honest;
  flipped[honest.size() / 2] ^= 0x10;
  std::string formatOne = honest;
  formatOne[4] = 1;  // the format that began at program start
  formatOne[5] = 0;
  const Case cases[] = {
      {"a posted score above the game's", honest, game.score + 500, "is not the replay's"},
      {"the replay's own score raised", edited([](Replay& r) { r.score += 500; }), game.score + 500,
       "the game scores"},
      // One frame later this game's tap still gives it its score, now that a
      // tap in a jump's end or in its rest is not lost; two frames later it does not.
      {"a tap moved by two frames", edited([](Replay& r) {
         const size_t at = FrameWithPress(r, r.frames.size() / 3);
         ASSERT_LT(at + 2, r.frames.size());
         for (ReplayEvent& e : r.frames[at].events) r.frames[at + 2].events.push_back(e);
         r.frames[at].events.clear();
       }),
       game.score, "played again"},
      {"another seed", edited([](Replay& r) { ++r.seed; }), game.score, "seed is not its player's"},
      {"truncated", honest.substr(0, honest.size() - 7), game.score, "truncated"},
      {"a flipped bit", flipped, game.score, "checksum mismatch"},
      {"another content version", edited([](Replay& r) { ++r.contentVersion; }), game.score,
       "another content version"},
      {"longer than a game", edited([](Replay& r) { r.frames.resize(r.frames.size() + 8000, {0.05f, {}}); }),
       game.score, "too long"},
      {"not a replay", std::string(64, 'x'), game.score, "not a replay"},
      {"an older format", formatOne, game.score, "wrong format version: format 1"},
      // Another player posting the game as their own, as it is or edited to name them.
      {"another player's copy", honest, game.score, "another player's game", backend::ReplayOwner("copier-device-0001")},
      {"the owner edited to the copier", edited([](Replay& r) { r.owners = {backend::ReplayOwner("copier-device-0001")}; }),
       game.score, "seed is not its player's", backend::ReplayOwner("copier-device-0001")},
      {"the owner and seeds edited to the copier", edited([](Replay& r) {
         r.owners = {backend::ReplayOwner("copier-device-0001")};
         r.seed = backend::BoundGameSeed(r.seedDrawn, r.owners[0]);
       }),
       game.score, "played again", backend::ReplayOwner("copier-device-0001")},
      {"nobody's game", edited([](Replay& r) { r.owners = {""}, r.seedDrawn = r.seed; }), game.score,
       "played with nobody logged in"},
  };
  SummarisedVerifier v;
  for (const Case& c : cases) {
    const auto verdict = v.verifier.Verify(c.file, c.posted, c.poster);
    EXPECT_FALSE(verdict.verified) << c.what;
    EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << c.what << ": " << verdict.reason;
    ASSERT_FALSE(v.summaries.empty()) << c.what;
    EXPECT_NE(v.summaries.back().find(" refused in "), std::string::npos) << c.what << ": " << v.summaries.back();
    EXPECT_NE(v.summaries.back().find(verdict.reason), std::string::npos) << c.what << ": " << v.summaries.back();
  }
  EXPECT_EQ(v.summaries.size(), std::size(cases));
}

// A game's replay starts at its game: the later games of a long run, which
// end long after the 480 s a replay may last, verify as the first does.
TEST(GameReplayVerifierTest, EveryGameOfALongRunVerifiesOnItsOwn) {
  std::vector<Replay> games;
  double seconds = 0;
  {  // the run ends before its games are played again: one game scene at a time per thread
    engine::RuntimeOptions options;
    options.seed = 5;
    options.headless = true;
    engine::Runtime runtime(options);
    ReplayRecorder recorder(runtime, options.seed);
    GameSession session(runtime, BuildGameScene);
    testing_support::BindGamesTo(runtime.scene(), testing_support::kBotDevice);
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
    const RunRecord* record = runtime.scene().FindObjectOfType<RunRecord>();
    for (int frame = 0; frame < 20000 && games.size() < 3; ++frame) {
      session.Step(0.05f);
      seconds += 0.05;
      if (record->gamesPlayed() > static_cast<int>(games.size())) games.push_back(*recorder.lastGame());
    }
  }
  ASSERT_EQ(games.size(), 3u);
  EXPECT_GT(seconds, ReplayLimits{}.maxSeconds) << "the last game ends past what one replay may last";
  server::GameReplayVerifier verifier([](const std::string&) {});
  for (const Replay& game : games) {
    EXPECT_EQ(game.start, ReplayStart::Game);
    EXPECT_LT(game.Seconds(), 230) << "a game's replay holds its game, not the run before it";
    EXPECT_GT(game.score, 0);
    const auto verdict = verifier.Verify(EncodeReplay(game), game.score, BotOwner());
    EXPECT_TRUE(verdict.verified) << verdict.reason;
  }
  EXPECT_NE(games[0].seed, games[1].seed) << "each game draws a seed of its own";
}

}  // namespace
