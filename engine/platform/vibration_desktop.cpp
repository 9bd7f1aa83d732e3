// The desktop has no motor to buzz.
#include "engine/platform/vibration.h"

namespace engine {

void VibrateDevice(int) {}

}  // namespace engine
