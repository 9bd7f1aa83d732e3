// The game service of the service hub: the finished game's score and the
// values recorded for the phone's leaderboards. The online half (posting
// scores to the game backend after a login) attaches here with the backend
// login; until then nothing is posted.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

enum class LeaderboardType : int32_t {
  HIGHT_SCORE = 0,
  TOTAL_SCORE = 1,
  HIGH_LEVEL = 2,
  TOTAL_LEVEL_UNLOCK = 3,
  TOTAL_ACHIVEMENT = 4,
  HIGHT_COMBO = 5,
  HIGHT_EXP = 6,
  FRUIT_SLASHED = 7,
};

/// A leaderboard entry of the phone's game service: its kind and the value
/// last recorded for it.
struct Leaderboards {
  LeaderboardType name = LeaderboardType::HIGHT_SCORE;
  int value = 0;
};

class GameService : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyBestOnline = "FBSCORE";

  std::vector<Leaderboards> Leaderboard;

  /// Keeps the best score known to the online leaderboard ("FBSCORE", never
  /// lowered), logged as the backend's own client does.
  void ReportScore(int value);
  /// Sets the value of every entry of that kind on the hub's game service;
  /// without a hub or a game service it does nothing.
  static void SetLeaderboardValue(LeaderboardType lbType, int value);
};

}  // namespace Kivo::NativePlugin

template <>
struct engine::EnumTable<Kivo::NativePlugin::LeaderboardType> {
  using E = Kivo::NativePlugin::LeaderboardType;
  static constexpr std::pair<E, const char*> entries[] = {
      {E::HIGHT_SCORE, "HIGHT_SCORE"},   {E::TOTAL_SCORE, "TOTAL_SCORE"},
      {E::HIGH_LEVEL, "HIGH_LEVEL"},     {E::TOTAL_LEVEL_UNLOCK, "TOTAL_LEVEL_UNLOCK"},
      {E::TOTAL_ACHIVEMENT, "TOTAL_ACHIVEMENT"}, {E::HIGHT_COMBO, "HIGHT_COMBO"},
      {E::HIGHT_EXP, "HIGHT_EXP"},       {E::FRUIT_SLASHED, "FRUIT_SLASHED"}};
};
