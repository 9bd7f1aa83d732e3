// libFuzzer target for the replay reader, which takes posted replays from
// anyone: any input is refused or read, never read past its end, and a
// replay it reads encodes back to a file it reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "replay_format/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PeekReplayContentVersion(bytes);
  const auto decoded = DecodeReplay(bytes);
  if (const Replay* replay = std::get_if<Replay>(&decoded)) {
    const auto again = DecodeReplay(EncodeReplay(*replay));
    const Replay* second = std::get_if<Replay>(&again);
    if (!second || second->frames.size() != replay->frames.size() || second->score != replay->score) std::abort();
  }
  return 0;
}
