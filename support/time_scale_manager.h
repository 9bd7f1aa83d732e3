// A wrapper of the global time scale that applies a new value only while its
// own isPlaying flag is set. Nothing sets that flag and the game does not use
// this class; it belongs to the library the game carries. Its single instance
// is hosted by the SingletonManager.
#pragma once

#include "engine/scene/component.h"

namespace Kivo {

class TimeScaleManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static TimeScaleManager* Instance();

  float TimeScale() const;
  void SetTimeScale(float value);

 private:
  bool isPlaying = false;
};

}  // namespace Kivo
