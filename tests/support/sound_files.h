// Sound files made in memory for audio tests: a WAV of silence of a given
// length, and the pages of an Ogg Vorbis stream that carry its length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

/// 16-bit mono PCM at `rate` samples per second.
std::vector<uint8_t> MakeWav(double seconds, uint32_t rate = 22050);

/// An Ogg stream whose identification header gives `rate` and whose last
/// page ends at sample `totalSamples`. Only the headers are real Vorbis.
std::vector<uint8_t> MakeOggHeaders(uint32_t rate, uint64_t totalSamples);

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);

}  // namespace testing_support
