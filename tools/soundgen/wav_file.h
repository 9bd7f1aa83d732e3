// Writes a mono buffer as a 16-bit PCM WAV file.
#pragma once

#include <filesystem>

#include "tools/soundgen/synth.h"

/// Writes `samples` (expected within -1..1; anything beyond is clamped) at
/// synth::kRate. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const synth::Samples& samples);
