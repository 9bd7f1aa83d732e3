/*
 * Describes the tuning record to the engine's reflection, field by field under the names given
 * here. The description is a function-local static, built on the first call and returned by
 * reference from then on.
 */
#include "game/flow/setting_game_play.h"

#include "engine/core/reflection_json.h"

const engine::TypeInfo& SettingGamePlay::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SettingGamePlay>("SettingGamePlay")
                                           .Field("speedSpawnBonus", &SettingGamePlay::speedSpawnBonus)
                                           .Field("scaleSpeedFruit", &SettingGamePlay::scaleSpeedFruit)
                                           .Field("scaleTimeSmooth", &SettingGamePlay::scaleTimeSmooth)
                                           .Field("xScore", &SettingGamePlay::xScore)
                                           .Field("startTimeScaleLevel", &SettingGamePlay::startTimeScaleLevel);
  return info;
}
