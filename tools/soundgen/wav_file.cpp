/*
 * Stores samples as a 16-bit mono PCM WAV file, creating its directory first. A 44-byte header
 * precedes the data, and every number goes through Put16, low byte first, so the output doesn't
 * depend on the host's byte order.
 */
#include "tools/soundgen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const synth::Samples& samples) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, so 236 here.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);  // fmt chunk size
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, synth::kRate);
  Put32(out, synth::kRate * 2);  // bytes per second
  Put16(out, 2);                 // block align
  Put16(out, 16);                // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float v : samples) {
    // Clamping first stops loud samples from wrapping round in 16 bits; 1.0 becomes 32767 and -1.0
    // becomes -32767.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  // Stream errors persist, so this one check also catches a failed open.
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}
