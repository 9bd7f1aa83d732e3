/*
 * Reads one request out of a growing input string as a state machine. Feed picks the reader by
 * stage_: ReadHead parses the headers and chooses the body's framing, ReadSizedBody or ReadChunked
 * takes the body, and Finish builds the text to hand on. Body bytes of either framing pass through
 * TakeBodyBytes, which counts them against the limit and inflates them when inflater_ is set.
 * Refuse can end the request at any of these steps, and the outcome then stands until Reset.
 */
#include "server/http/request_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace server {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
/// A chunk's size line (with its extensions) or one trailer line, at most.
constexpr size_t kMaxChunkLineBytes = 1024;
/// What a chunked body may spend beyond its data: sizes, extensions, trailers.
constexpr size_t kMaxChunkedOverheadBytes = 64 * 1024;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// A decimal or hexadecimal count of at most `limit`; false when `text` is
/// no such number. `over` says it was a number, only too large.
bool ParseCount(std::string_view text, int base, size_t limit, size_t& out, bool& over) {
  over = false;
  if (text.empty()) return false;
  // Digits are no longer added once value passes limit, which keeps the multiplication from
  // wrapping for limits below a sixteenth of size_t's range. With a limit of 100, "1234" goes 1,
  // 12, 123; the 4 is only checked, and over is set.
  size_t value = 0;
  for (const char c : text) {
    const int digit = std::isdigit(static_cast<unsigned char>(c))                     ? c - '0'
                      : base == 16 && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                                     : -1;
    if (digit < 0) return false;
    if (value > limit) continue;  // already over: only the digits still matter
    value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
  }
  over = value > limit;
  out = value;
  return true;
}

}  // namespace

// zlib's inner state points back at its z_stream, so the stream must not move; a unique_ptr keeps
// it at one address.
struct RequestReader::Inflater {
  z_stream stream{};
  bool ended = false;
  Inflater() { inflateInit2(&stream, 15 + 32); }  // gzip or zlib, told by the header
  ~Inflater() { inflateEnd(&stream); }
};

RequestReader::RequestReader(size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}
RequestReader::~RequestReader() = default;

void RequestReader::Reset() {
  stage_ = Stage::Head;
  started_ = continueWanted_ = hasBody_ = false;
  head_.clear();
  body_.clear();
  // headScanned_ is an offset into the caller's input, which has since lost this request's bytes;
  // left as it was, it could skip the end of the next head.
  wireBodyBytes_ = chunkedWireBytes_ = left_ = headScanned_ = 0;
  inflater_.reset();
  request_.clear();
  refusalStatus_ = 0;
  refusalReason_.clear();
}

bool RequestReader::TakeContinue() {
  const bool wanted = continueWanted_;
  continueWanted_ = false;
  return wanted;
}

RequestReader::State RequestReader::Refuse(int status, std::string reason) {
  stage_ = Stage::Done;
  refusalStatus_ = status;
  refusalReason_ = std::move(reason);
  return State::Refused;
}

RequestReader::State RequestReader::Feed(std::string& input) {
  // Refuse also sets Stage::Done, so the status is looked at first; otherwise a refused request
  // would be reported as Complete.
  if (refusalStatus_ != 0) return State::Refused;
  if (stage_ == Stage::Done) return State::Complete;
  if (stage_ == Stage::Head) {
    const State head = ReadHead(input);
    // Incomplete with stage_ still Head means the head is short. Incomplete with another stage
    // means a body follows, and the same call goes on to the body bytes already in input.
    if (head != State::Incomplete || stage_ == Stage::Head) return head;
  }
  return stage_ == Stage::SizedBody ? ReadSizedBody(input) : ReadChunked(input);
}

RequestReader::State RequestReader::ReadHead(std::string& input) {
  // Empty lines before a request are allowed (some clients end a body with one).
  while (!started_ && input.rfind(kLineEnd, 0) == 0) input.erase(0, kLineEnd.size());
  if (input.empty() || (!started_ && input == "\r")) return State::Incomplete;
  started_ = true;
  // The search backs up three bytes because the end mark may be split between two reads. If 100
  // bytes were scanned and the last three were \r\n\r, it resumes at 97 and finds the mark once \n
  // arrives.
  const size_t end = input.find("\r\n\r\n", headScanned_ > 3 ? headScanned_ - 3 : 0);
  if (end == std::string::npos) {
    headScanned_ = input.size();
    if (input.size() > kMaxHeadBytes)
      return Refuse(431, "the request line and headers are larger than " + std::to_string(kMaxHeadBytes) + " bytes");
    return State::Incomplete;
  }
  if (end + 4 > kMaxHeadBytes)
    return Refuse(431, "the request line and headers are larger than " + std::to_string(kMaxHeadBytes) + " bytes");
  // The view keeps the last header's line end but not the empty line, so each find in the loop
  // succeeds. It points into input, which therefore must not be erased before the loop is done.
  const std::string_view head(input.data(), end + 2);

  bool sized = false, chunked = false, encoded = false, expectContinue = false;
  size_t length = 0;
  const size_t firstLineEnd = head.find(kLineEnd);
  head_.assign(head.substr(0, firstLineEnd + 2));
  for (size_t at = firstLineEnd + 2; at < head.size();) {
    const size_t lineEnd = head.find(kLineEnd, at);
    const std::string_view line = head.substr(at, lineEnd - at);
    at = lineEnd + 2;
    const size_t colon = line.find(':');
    // Blanks before the colon are refused, since "Content-Length : 5" would otherwise miss the
    // name checks below and be handed on as a second framing header.
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t' ||
        line.substr(0, colon).find_first_of(" \t") != std::string_view::npos)
      return Refuse(400, "malformed header line");
    const std::string name = Lower(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (name == "content-length") {
      if (sized) return Refuse(400, "more than one Content-Length");
      bool over = false;
      if (!ParseCount(value, 10, maxBodyBytes_, length, over)) return Refuse(400, "Content-Length is not a number");
      if (over) return Refuse(413, "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes");
      sized = true;
    } else if (name == "transfer-encoding") {
      if (chunked) return Refuse(400, "more than one Transfer-Encoding");
      if (Lower(value) != "chunked") return Refuse(400, "the only Transfer-Encoding understood is chunked");
      chunked = true;
    } else if (name == "content-encoding") {
      if (encoded || inflater_) return Refuse(400, "more than one Content-Encoding");
      const std::string coding = Lower(value);
      if (coding == "gzip" || coding == "x-gzip" || coding == "deflate") inflater_ = std::make_unique<Inflater>();
      else if (coding != "identity") return Refuse(415, "Content-Encoding must be gzip, deflate or identity");
      encoded = true;
    } else if (name == "expect") {
      expectContinue = Lower(value) == "100-continue";
    } else {
      head_.append(line).append(kLineEnd);
    }
  }
  // The two could disagree on where the body ends, and so on where the next request starts.
  if (sized && chunked) return Refuse(400, "Content-Length and Transfer-Encoding together");
  input.erase(0, end + 4);
  hasBody_ = sized || chunked;
  if (chunked) {
    stage_ = Stage::ChunkSize;
  } else if (sized && length > 0) {
    stage_ = Stage::SizedBody;
    left_ = length;
  } else {
    return Finish();
  }
  // The client is told to go on only if it is still waiting: once a body byte is here, the answer
  // would be pointless.
  continueWanted_ = expectContinue && input.empty();
  return State::Incomplete;
}

RequestReader::State RequestReader::ReadSizedBody(std::string& input) {
  // With 10 bytes left and 25 in input, 10 are taken and 15 stay for the next request.
  const size_t take = std::min(left_, input.size());
  if (!TakeBodyBytes(std::string_view(input).substr(0, take))) return State::Refused;
  input.erase(0, take);
  left_ -= take;
  return left_ == 0 ? Finish() : State::Incomplete;
}

// Each turn handles one piece, and input may run out between any two. "5\r\nhello\r\n0\r\n\r\n"
// goes ChunkSize, ChunkData, ChunkDataEnd, ChunkSize, Trailers, and the empty line then calls
// Finish.
RequestReader::State RequestReader::ReadChunked(std::string& input) {
  for (;;) {
    // TakeBodyBytes counts only data, so this bounds the rest: a chunk of one byte costs six on
    // the wire, and trailers could otherwise go on without end.
    if (chunkedWireBytes_ > maxBodyBytes_ + kMaxChunkedOverheadBytes)
      return Refuse(413, "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes");
    if (stage_ == Stage::ChunkData) {
      const size_t take = std::min(left_, input.size());
      if (!TakeBodyBytes(std::string_view(input).substr(0, take))) return State::Refused;
      input.erase(0, take);
      chunkedWireBytes_ += take;
      left_ -= take;
      if (left_ > 0) return State::Incomplete;
      stage_ = Stage::ChunkDataEnd;
      continue;
    }
    if (stage_ == Stage::ChunkDataEnd) {
      if (input.size() < 2) return State::Incomplete;
      if (input.rfind(kLineEnd, 0) != 0) return Refuse(400, "a chunk does not end where its size says");
      input.erase(0, 2);
      chunkedWireBytes_ += 2;
      stage_ = Stage::ChunkSize;
      continue;
    }
    const size_t lineEnd = input.find(kLineEnd);
    if (lineEnd == std::string::npos) {
      if (input.size() > kMaxChunkLineBytes) return Refuse(400, "a chunk size or trailer line is too long");
      return State::Incomplete;
    }
    if (lineEnd > kMaxChunkLineBytes) return Refuse(400, "a chunk size or trailer line is too long");
    const std::string line = input.substr(0, lineEnd);
    input.erase(0, lineEnd + 2);
    chunkedWireBytes_ += lineEnd + 2;
    if (stage_ == Stage::Trailers) {
      if (line.empty()) return Finish();
      continue;  // trailers are not handed on
    }
    const std::string_view size = Trim(std::string_view(line).substr(0, line.find(';')));
    bool over = false;
    if (!ParseCount(size, 16, maxBodyBytes_, left_, over)) return Refuse(400, "a chunk size is not a number");
    if (over) return Refuse(413, "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes");
    stage_ = left_ == 0 ? Stage::Trailers : Stage::ChunkData;
  }
}

bool RequestReader::TakeBodyBytes(std::string_view bytes) {
  if (bytes.empty()) return true;
  wireBodyBytes_ += bytes.size();
  if (wireBodyBytes_ > maxBodyBytes_) {
    Refuse(413, "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes");
    return false;
  }
  if (!inflater_) {
    body_.append(bytes);
    return true;
  }
  z_stream& z = inflater_->stream;
  if (inflater_->ended) {
    Refuse(400, "bytes follow the end of the compressed body");
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  char out[16 * 1024];
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = sizeof out;
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      Refuse(400, "the compressed body is damaged");
      return false;
    }
    const size_t produced = sizeof out - z.avail_out;
    // Tested before the append, so a small input that inflates hugely costs at most one buffer
    // beyond the limit.
    if (body_.size() + produced > maxBodyBytes_) {
      Refuse(413, "the body is larger than " + std::to_string(maxBodyBytes_) + " bytes once decompressed");
      return false;
    }
    body_.append(out, produced);
    if (result == Z_STREAM_END) {
      inflater_->ended = true;
      if (z.avail_in > 0) {
        Refuse(400, "bytes follow the end of the compressed body");
        return false;
      }
      return true;
    }
    // A full output buffer may mean that more is waiting inside zlib, so the loop goes on even
    // with no input left. Z_BUF_ERROR then only says that nothing more can be done until further
    // bytes come.
    if (result == Z_BUF_ERROR || (z.avail_in == 0 && z.avail_out > 0)) return true;
  }
}

RequestReader::State RequestReader::Finish() {
  // A compressed body of no bytes at all passes as an empty one; one that has begun must reach its
  // end mark.
  if (inflater_ && wireBodyBytes_ > 0 && !inflater_->ended) return Refuse(400, "the compressed body is cut short");
  stage_ = Stage::Done;
  request_ = head_;
  // The length is that of the decoded body: 30 gzip bytes that inflate to 200 are announced as
  // 200.
  if (hasBody_) request_.append("Content-Length: ").append(std::to_string(body_.size())).append(kLineEnd);
  request_.append(kLineEnd).append(body_);
  body_.clear();
  return State::Complete;
}

}  // namespace server
