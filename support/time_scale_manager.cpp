/*
 * Exposes the scene's time scale as a reflected property with a guarded setter. Reads go straight
 * to the scene's clock, so this class holds no copy that could go stale.
 */
#include "support/time_scale_manager.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "support/singleton_manager.h"

namespace Kivo {

const engine::TypeInfo& TimeScaleManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<TimeScaleManager>("Kivo.TimeScaleManager")
                                           .Base(engine::Behaviour::Type())
                                           .Property("TimeScale", &TimeScaleManager::TimeScale, &TimeScaleManager::SetTimeScale);
  return info;
}

TimeScaleManager* TimeScaleManager::Instance() { return SingletonManager::AddComponent<TimeScaleManager>(); }

float TimeScaleManager::TimeScale() const { return scene().time().timeScale(); }

void TimeScaleManager::SetTimeScale(float value) {
  // While isPlaying is false, its initial value, the new value is dropped without a log line.
  if (isPlaying) scene().time().SetTimeScale(value);
}

}  // namespace Kivo
