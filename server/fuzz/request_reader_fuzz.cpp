// libFuzzer target: the HTTP layer's request reader on bytes from outside.
// It checks that the input gives the same outcome whether it arrives at once
// or in pieces (the first byte says how long each piece is), that a
// complete request's body is never over the limit, and that a refusal is
// always one of the statuses the server sends for a bad request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/http/request_reader.h"

namespace {

constexpr size_t kLimit = 4096;

struct Outcome {
  server::RequestReader::State state;
  std::string request;
  int status;
};

Outcome Read(const std::string& bytes, size_t piece) {
  server::RequestReader reader(kLimit);
  std::string input;
  server::RequestReader::State state = server::RequestReader::State::Incomplete;
  for (size_t at = 0; at < bytes.size() && state == server::RequestReader::State::Incomplete; at += piece) {
    input.append(bytes, at, piece);
    state = reader.Feed(input);
  }
  return {state, state == server::RequestReader::State::Complete ? reader.request() : "", reader.refusalStatus()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Outcome whole = Read(bytes, bytes.size() + 1);
  const Outcome pieces = Read(bytes, 1 + data[0] % 16);
  if (whole.state != pieces.state || whole.request != pieces.request || whole.status != pieces.status) std::abort();
  if (whole.state == server::RequestReader::State::Complete) {
    const size_t headEnd = whole.request.find("\r\n\r\n");
    if (headEnd == std::string::npos || whole.request.size() - headEnd - 4 > kLimit) std::abort();
  }
  if (whole.state == server::RequestReader::State::Refused && whole.status != 400 && whole.status != 413 &&
      whole.status != 415 && whole.status != 431)
    std::abort();
  return 0;
}
