// The two groups a sound plays in, each with its own volume on the mixer:
// music and effects. A sound's volume on the device is its source's volume
// times its bus's.
#pragma once

namespace engine {

enum class AudioBus { Effects = 0, Music = 1 };

inline constexpr int kAudioBusCount = 2;

}  // namespace engine
