/*
 * Puts a posted replay through a ladder of checks and, if it passes them, a headless rerun, then
 * reports a verdict and one log line. Verify wraps Judge in a clock and a log sink and hands the
 * results to Summary. Judge returns at the first check that fails, with its reason, so later
 * checks can rely on earlier ones: the bytes are decoded only once their content version has
 * matched, and played only once their score and owner have.
 */
#include "server/verify/game_replay_verifier.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/core/log.h"
#include "replay_format/content_version.h"
#include "replay_format/replay.h"
#include "replay/replay_run.h"
#include "backend/replay_owner.h"
#include "backend/validation.h"

namespace server {
namespace {

/// The error lines the game writes while a replay plays: their count and the first.
struct GameErrors {
  int count = 0;
  // Stays empty while count is 0; later error lines raise the count but do not replace it.
  std::string first;
};

std::string Summary(const backend::VerifyVerdict& verdict, int64_t postedScore, double seconds,
                    const GameErrors& errors) {
  // snprintf cuts the text to the buffer instead of running past it; 1.234 seconds becomes "1.23
  // s".
  char timing[32];
  std::snprintf(timing, sizeof timing, "%.2f s", seconds);
  std::string line = "replay of score " + std::to_string(postedScore) +
                     (verdict.verified ? " verified in " : " refused in ") + timing;
  if (!verdict.verified) line += ": " + verdict.reason;
  if (errors.count > 0)
    line += "; the game logged " + std::to_string(errors.count) + " error line" + (errors.count > 1 ? "s" : "") +
            ", the first: " + errors.first;
  return line;
}

/// Why the game of `replay` is not `posterOwner`'s; empty when it is.
std::string NotThePostersGame(const Replay& replay, std::string_view posterOwner) {
  // The size test must stay ahead of front(), which is undefined on an empty container.
  if (replay.start != ReplayStart::Game || replay.owners.size() != 1) return "the replay is not one game";
  const std::string& owner = replay.owners.front();
  if (owner.empty()) return "the replay's game was played with nobody logged in";
  if (owner != posterOwner) return "the replay is another player's game";
  // The seed is computed again from the drawn value and the owner, so the three recorded fields
  // have to agree with one another.
  if (backend::BoundGameSeed(replay.seedDrawn, owner) != replay.seed) return "the replay's seed is not its player's";
  return {};
}

/// The verdict on a replay, played on the calling thread.
backend::VerifyVerdict Judge(std::string_view bytes, int64_t postedScore, std::string_view posterOwner) {
  try {
    const auto version = PeekReplayContentVersion(bytes);
    if (const auto* refusal = std::get_if<ReplayRefusal>(&version)) return {false, refusal->reason};
    if (std::get<uint64_t>(version) != ContentVersion())
      return {false, "another content version: recorded with other game data than this server plays"};
    static_assert(ReplayLimits{}.maxFileBytes == backend::kMaxReplayBytes, "the game keeps what the server takes");
    const auto decoded = DecodeReplay(bytes);
    if (const auto* refusal = std::get_if<ReplayRefusal>(&decoded)) return {false, refusal->reason};
    const Replay& replay = std::get<Replay>(decoded);
    if (replay.score != postedScore)
      return {false, "the posted score " + std::to_string(postedScore) + " is not the replay's " +
                         std::to_string(replay.score)};
    // Zero games are refused here, and so are two in a replay that starts as a game. A replay with
    // another start and three games passes this line, but the owner check below refuses it.
    if (replay.games < 1 || (replay.start == ReplayStart::Game && replay.games != 1))
      return {false, "the replay holds no finished game"};
    if (std::string notTheirs = NotThePostersGame(replay, posterOwner); !notTheirs.empty())
      return {false, std::move(notTheirs)};
    ReplayRun run(replay, engine::Presentation::None);
    run.RunHeadless();
    // The checks above leave replay.games at 1, so the rerun must end exactly one game before its
    // score is worth comparing.
    if (run.games() != replay.games)
      return {false, "played again, " + std::to_string(run.games()) + " games end, not " +
                         std::to_string(replay.games)};
    if (run.score() != replay.score)
      return {false, "played again, the game scores " + std::to_string(run.score()) + ", not " +
                         std::to_string(replay.score)};
    return {true, ""};
  } catch (const std::exception& e) {
    // A standard exception from decoding or playing becomes a refusal, so the caller still gets a
    // verdict and the summary is still written.
    return {false, std::string("the replay could not be played: ") + e.what()};
  }
}

}  // namespace

backend::VerifyVerdict GameReplayVerifier::Verify(std::string_view bytes, int64_t postedScore,
                                                  std::string_view posterOwner) {
  const auto started = std::chrono::steady_clock::now();
  GameErrors errors;
  backend::VerifyVerdict verdict;
  {
    // The inner block ends the sink before summary_ runs, so a summary logged from this thread is
    // not swallowed by it. `errors` is declared outside because the sink writes to it and Summary
    // reads it afterwards.
    const engine::Log::ThreadSink gameLines([&errors](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Error) return;
      if (errors.count++ == 0) errors.first = line;
    });
    verdict = Judge(bytes, postedScore, posterOwner);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Called for refusals as well as verified replays. An empty std::function would throw here, so
  // the constructor needs a callable one.
  summary_(Summary(verdict, postedScore, seconds, errors));
  return verdict;
}

}  // namespace server
