#include "engine/audio/clip_length.h"

#include <cstring>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

std::optional<double> Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return std::nullopt;
}

// RIFF/WAVE: walk the chunks to "fmt " (byte rate) and "data" (its size).
std::optional<double> WavLength(const std::vector<uint8_t>& b, std::string* error) {
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    const uint64_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || pos + 8 + 16 > b.size()) return Fail(error, "WAV format chunk is cut short");
      byteRate = Le32(chunk + 8 + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return Fail(error, "WAV data comes before a valid format chunk");
      // A streamed or cut file may claim more than it holds: count what is there.
      const uint64_t present = std::min<uint64_t>(size, b.size() - (pos + 8));
      return static_cast<double>(present) / byteRate;
    }
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(error, "WAV file has no data chunk");
}

// Ogg: the first page opens with the Vorbis identification header (sample
// rate); the last page of that stream holds the total sample count.
std::optional<double> OggLength(const std::vector<uint8_t>& b, std::string* error) {
  uint32_t serial = 0, rate = 0;
  int64_t lastGranule = -1;
  size_t pos = 0;
  bool first = true;
  while (pos + 27 <= b.size()) {
    const uint8_t* page = b.data() + pos;
    if (std::memcmp(page, "OggS", 4) != 0) return Fail(error, "Ogg page header is damaged");
    const size_t segments = page[26];
    if (pos + 27 + segments > b.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    const uint8_t* data = page + 27 + segments;
    const size_t available = b.size() - (pos + 27 + segments);
    if (first) {
      if (body < 16 || available < 16 || data[0] != 1 || std::memcmp(data + 1, "vorbis", 6) != 0)
        return Fail(error, "Ogg file is not Vorbis");
      serial = Le32(page + 14);
      rate = Le32(data + 12);
      if (rate == 0) return Fail(error, "Ogg Vorbis sample rate is 0");
      first = false;
    } else if (Le32(page + 14) == serial) {
      const auto granule = static_cast<int64_t>(Le64(page + 6));
      if (granule >= 0) lastGranule = granule;  // -1: no packet ends on this page
    }
    pos += 27 + segments + body;
  }
  if (first) return Fail(error, "Ogg file has no complete first page");
  return lastGranule < 0 ? 0.0 : static_cast<double>(lastGranule) / rate;
}

}  // namespace

std::optional<double> ClipLengthSeconds(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
    return WavLength(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggLength(bytes, error);
  return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace engine
