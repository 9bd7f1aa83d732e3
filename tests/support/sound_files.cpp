/*
 * Builds WAV and Ogg files byte by byte in memory and writes bytes or text to disk. Both formats
 * store numbers lowest byte first, so the makers share one helper for integers and another for
 * text tags. The Ogg maker first builds the identification header, then wraps it and two filler
 * bodies in pages.
 */
#include "tests/support/sound_files.h"

#include <fstream>

namespace testing_support {
namespace {

// Appends the lowest byte first: 0x1234 in 4 bytes becomes 34 12 00 00. Bytes past the eighth are
// written as zero, because shifting a 64-bit value by 64 or more is undefined.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
}
void Put(std::vector<uint8_t>& out, const char* text) {
  for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}

void OggPage(std::vector<uint8_t>& out, uint64_t granule, uint32_t sequence, const std::vector<uint8_t>& body) {
  Put(out, "OggS");
  out.push_back(0);                       // version
  out.push_back(sequence == 0 ? 2 : 0);   // first page of the stream
  Put(out, granule, 8);
  Put(out, 0x1234, 4);                    // stream serial
  Put(out, sequence, 4);
  Put(out, 0, 4);                         // checksum: not read
  // One segment holds the whole body, so its size must stay below 255, the value that marks a
  // packet as continued. The bodies made here are 30 and 40 bytes.
  out.push_back(1);
  out.push_back(static_cast<uint8_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<uint8_t> MakeWav(double seconds, uint32_t rate) {
  const auto samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = samples * 2;
  std::vector<uint8_t> out;
  Put(out, "RIFF");
  // Counts what follows this field: 36 more header bytes and the data. One second at 22050 gives
  // 44100 data bytes and 44136 here.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVEfmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);         // PCM
  Put(out, 1, 2);         // mono
  Put(out, rate, 4);
  Put(out, rate * 2, 4);  // bytes per second
  Put(out, 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  out.resize(out.size() + dataBytes, 0);
  return out;
}

std::vector<uint8_t> MakeOggHeaders(uint32_t rate, uint64_t totalSamples) {
  std::vector<uint8_t> id;
  id.push_back(1);
  Put(id, "vorbis");
  Put(id, 0, 4);  // version
  id.push_back(2);
  Put(id, rate, 4);
  Put(id, 0, 12);  // bit rates
  id.push_back(0xb8);
  id.push_back(1);
  std::vector<uint8_t> out;
  OggPage(out, 0, 0, id);
  OggPage(out, totalSamples / 2, 1, std::vector<uint8_t>(40, 7));
  // The last page's position carries the stream length; the body is only filler.
  OggPage(out, totalSamples, 2, std::vector<uint8_t>(40, 7));
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the file can be read once this
  // returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace testing_support
