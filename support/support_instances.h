// The support library's instances that its classes hand out class-wide, as
// found (or made) in a scene: the singleton host and the real-time countdown
// it hosts. Kept in the scene's session, so each scene resolves its own.
#pragma once

#include "engine/core/ref.h"

class SingletonManager;
namespace Kivo {
class RealTimeController;
}  // namespace Kivo

struct SupportInstances {
  engine::Ref<SingletonManager> singletonHost;
  engine::Ref<Kivo::RealTimeController> realTimeController;
};
