// The playing length of a sound file, read from its headers alone (WAV and
// Ogg Vorbis), so that it is known without a sound device or a decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Seconds of sound in a WAV or Ogg Vorbis file, or nothing with the reason
/// in `error` when the bytes are neither or their headers are damaged.
std::optional<double> ClipLengthSeconds(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

}  // namespace engine
