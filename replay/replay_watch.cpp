/*
 * Fetches a leaderboard entry's replay, checks it, saves a copy and opens it in the theatre. Watch
 * reports through done, with an empty string once the theatre is open and a reason otherwise. That
 * call can come before Watch returns, as it does when the backend is absent or the id is
 * malformed.
 */
#include "replay/replay_watch.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "replay_format/content_version.h"
#include "replay_format/replay.h"
#include "replay/replay_theatre.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "backend/validation.h"
#include "services/sdk/backend_sdk.h"

namespace {

// The id becomes a file name in Watch, so only letters, digits, hyphen and underscore pass:
// "ab-12_C" does, "../x" fails at its first dot.
bool IsPlainId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

}  // namespace

std::string ReplayWatch::Refusal(const std::string& bytes) {
  const auto decoded = DecodeReplay(bytes);
  if (const auto* refusal = std::get_if<ReplayRefusal>(&decoded)) return "This replay cannot be played (" + refusal->reason + ")";
  if (std::get<Replay>(decoded).contentVersion != ContentVersion())
    return "This replay was recorded with another version of the game and cannot be shown";
  return "";
}

void ReplayWatch::Watch(const std::string& userId, std::function<void(const std::string& error)> done) {
  sdk::BackendSdk* backend = scene_.Service<sdk::BackendSdk>();
  if (!backend || !IsPlainId(userId)) {
    done(backend ? "not a leaderboard entry" : "no game backend to download the replay from");
    return;
  }
  // userId and done are held by value, so the answer may come after Watch has returned; the viewer
  // itself is captured by pointer and has to outlive the request.
  backend->ReplayData(backend::kScoreLeaderboard, userId,
                      [this, userId, done = std::move(done)](const sdk::ReplayDataResponse& r) {
                        if (r.hasErrors) return done("The replay could not be downloaded: " + r.error);
                        // Comes ahead of the saving and of the std::get below, which relies on the
                        // bytes decoding to a Replay.
                        if (std::string why = Refusal(r.replay); !why.empty()) return done(why);
                        const std::filesystem::path folder = dataDirectory_ / "replays";
                        // With an error code a failed folder does not throw; the write then fails
                        // and is logged, and the replay still plays.
                        std::error_code ec;
                        std::filesystem::create_directories(folder, ec);
                        const std::filesystem::path file = folder / (userId + ".lcr");
                        std::ofstream out(file, std::ios::binary | std::ios::trunc);
                        out << r.replay;
                        // Kept for `lanecutter --replay FILE`; watching does not need the copy.
                        if (!out.flush()) engine::Log::Warning("The replay could not be saved to " + file.string());
                        try {
                          ReplayTheatre::Open(scene_, std::get<Replay>(DecodeReplay(r.replay)), "REPLAY");
                        } catch (const std::system_error& e) {
                          return done(std::string("Replays cannot be watched here (") + e.what() + ")");
                        }
                        done("");
                      });
}
