// A replay to verify: the bot's first game, recorded in this process
// at 20 frames a second, ending in the frame of its game over, played by the
// player of device kBotDevice (its seed bound to BotOwner()) or of another
// device. RecordedBotGame makes it once per seed and device and test run;
// RecordBotGame makes it afresh, on any thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/bot/bot_player.h"
#include "backend/replay_owner.h"
#include "game/flow/game_owner.h"
#include "run/game_session.h"
#include "replay/replay_recorder.h"
#include "run/run_record.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"

namespace testing_support {

inline constexpr const char* kBotDevice = "bot-device-0000001";
inline std::string BotOwner() { return backend::ReplayOwner(kBotDevice); }

/// The games of `scene` from now on played by the player of `device`.
inline void BindGamesTo(engine::Scene& scene, const std::string& device) {
  scene.session().Get<GameOwner>() = {[owner = backend::ReplayOwner(device)] { return owner; },
                                      backend::BoundGameSeed};
}

inline Replay RecordBotGame(uint64_t seed, const std::string& device = kBotDevice) {
  engine::RuntimeOptions options;
  options.seed = seed;
  options.headless = true;
  engine::Runtime runtime(options);
  ReplayRecorder recorder(runtime, seed);
  GameSession session(runtime, BuildGameScene);
  BindGamesTo(runtime.scene(), device);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  const RunRecord* record = runtime.scene().FindObjectOfType<RunRecord>();
  for (int frame = 0; frame < 5000 && record->gamesPlayed() == 0; ++frame) session.Step(0.05f);
  return *recorder.lastGame();
}

inline const Replay& RecordedBotGame(uint64_t seed, const std::string& device = kBotDevice) {
  static std::map<std::pair<uint64_t, std::string>, Replay> made;
  auto it = made.find({seed, device});
  if (it == made.end()) it = made.emplace(std::make_pair(seed, device), RecordBotGame(seed, device)).first;
  return it->second;
}

}  // namespace testing_support
