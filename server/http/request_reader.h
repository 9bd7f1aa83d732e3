// One HTTP/1.1 request read off a connection as its bytes arrive, with every
// size capped while it arrives: the head, the body on the wire (by
// Content-Length or chunked), and the body once decompressed (gzip or
// deflate). A request over a limit is refused the moment it crosses it, so
// no body larger than the limit is ever held, whatever it claims or
// inflates to. A complete request comes out rewritten for the router: the
// same request line and headers, its body decoded, framed by one
// Content-Length, with no Transfer-Encoding, Content-Encoding or Expect left
// for it to act on again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace server {

/// Request line and headers together, at most.
inline constexpr size_t kMaxHeadBytes = 16 * 1024;

class RequestReader {
 public:
  enum class State { Incomplete, Complete, Refused };

  explicit RequestReader(size_t maxBodyBytes);
  ~RequestReader();
  RequestReader(const RequestReader&) = delete;
  RequestReader& operator=(const RequestReader&) = delete;

  /// Takes what it needs of `input` (erasing it there; bytes of a next,
  /// pipelined request stay) and says where the request stands.
  State Feed(std::string& input);

  /// True once, when the client asked to be told (Expect: 100-continue)
  /// that its body is welcome: the head is in and the body is not.
  bool TakeContinue();
  /// Whether any byte of this request has arrived.
  bool started() const { return started_; }
  /// What it holds of the request so far, in bytes.
  size_t heldBytes() const { return head_.size() + body_.size() + request_.size(); }

  /// The rewritten request, once Complete.
  const std::string& request() const { return request_; }
  /// The answer's status and why, once Refused.
  int refusalStatus() const { return refusalStatus_; }
  const std::string& refusalReason() const { return refusalReason_; }

  /// Ready for the connection's next request.
  void Reset();

 private:
  enum class Stage { Head, SizedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done };
  struct Inflater;

  State Refuse(int status, std::string reason);
  State ReadHead(std::string& input);
  State ReadSizedBody(std::string& input);
  State ReadChunked(std::string& input);
  /// Body bytes as they were sent (perhaps compressed) into the decoded body.
  bool TakeBodyBytes(std::string_view bytes);
  State Finish();

  size_t maxBodyBytes_;
  Stage stage_ = Stage::Head;
  bool started_ = false;
  bool continueWanted_ = false;
  std::string head_;  // the head to hand on, framing headers left out
  std::string body_;  // decoded
  size_t wireBodyBytes_ = 0;     // body bytes as sent, before decompression
  size_t chunkedWireBytes_ = 0;  // everything of a chunked body, sizes and trailers too
  size_t left_ = 0;              // of the sized body or of the current chunk
  size_t headScanned_ = 0;       // of the input, searched for the head's end
  bool hasBody_ = false;
  std::unique_ptr<Inflater> inflater_;
  std::string request_;
  int refusalStatus_ = 0;
  std::string refusalReason_;
};

}  // namespace server
