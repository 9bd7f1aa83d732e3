// The game service of the service hub: posts the score of each finished
// game to the game backend once logged in (BackendLogin), keeps the
// player's best online score (never lowered) under the player's own key
// ("FBSCORE" for the device's own, services/online_profile.h), and records values
// into the entries of the phone's own game service, which is never
// contacted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "services/service_event.h"

namespace Kivo::NativePlugin {

enum class LeaderboardType : int32_t {
  HIGH_SCORE = 0,
  TOTAL_SCORE = 1,
  HIGH_LEVEL = 2,
  TOTAL_LEVEL_UNLOCK = 3,
  TOTAL_ACHIEVEMENT = 4,
  HIGH_COMBO = 5,
  HIGH_EXP = 6,
  FRUIT_SLASHED = 7,
};

/// A leaderboard entry of the phone's game service: its kind, platform ids,
/// the service event it would report on, and the value last recorded.
/// `value` comes second so that `{kind, value}` still makes an entry.
struct Leaderboards {
  LeaderboardType name = LeaderboardType::HIGH_SCORE;
  int value = 0;
  std::string idLeaderboardIos = {};
  std::string idLeaderboardAndroid = {};
  ServiceEvent eventReport = ServiceEvent::GAMEOVER;
};

/// An achievement entry of the phone's game service.
struct Achievements {
  std::string idAchievementAndroid;
  std::string idAchievementIos;
  double progress = 0;
  std::string eventReportListener;  // a service event key
  int index = 0;                    // its position in the list, set on edit
};

class GameService : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyBestOnline = "FBSCORE";

  std::vector<Leaderboards> Leaderboard;
  std::vector<Achievements> Achievement;

  /// The final score of a game. Logged in: posts the larger of it and the
  /// player's best and stores that. Not yet: stores it only if it beats the
  /// best; the login posts the stored best.
  void ReportScore(int value);
  /// Sets the value of every entry of that kind on the hub's game service;
  /// without a hub or a game service it does nothing.
  static void SetLeaderboardValue(LeaderboardType lbType, int value);

  /// The phone's game service is not contacted: these do nothing.
  void ShowLeaderboard() {}
  void ShowAchievements() {}

 protected:
  /// Numbers the achievement entries by their place in the list.
  void OnValidate() override;
};

}  // namespace Kivo::NativePlugin

template <>
struct engine::EnumTable<Kivo::NativePlugin::LeaderboardType> {
  using E = Kivo::NativePlugin::LeaderboardType;
  static constexpr std::pair<E, const char*> entries[] = {
      {E::HIGH_SCORE, "HIGH_SCORE"},   {E::TOTAL_SCORE, "TOTAL_SCORE"},
      {E::HIGH_LEVEL, "HIGH_LEVEL"},     {E::TOTAL_LEVEL_UNLOCK, "TOTAL_LEVEL_UNLOCK"},
      {E::TOTAL_ACHIEVEMENT, "TOTAL_ACHIEVEMENT"}, {E::HIGH_COMBO, "HIGH_COMBO"},
      {E::HIGH_EXP, "HIGH_EXP"},       {E::FRUIT_SLASHED, "FRUIT_SLASHED"}};
};
