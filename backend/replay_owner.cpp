/*
 * Derives both values from SHA-256 over a fixed first line followed by the input.
 */
#include "backend/replay_owner.h"

#include "backend/sha256.h"

namespace backend {

std::string ReplayOwner(std::string_view deviceId) {
  return Sha256Hex(std::string("lanecutter replay owner 1\n").append(deviceId));
}

uint64_t BoundGameSeed(uint64_t drawn, std::string_view owner) {
  const std::string digest =
      Sha256Hex("lanecutter game seed 1\n" + std::to_string(drawn) + "\n" + std::string(owner));
  // 16 hex digits are 64 bits, exactly a uint64_t.
  return std::stoull(digest.substr(0, 16), nullptr, 16);
}

}  // namespace backend
