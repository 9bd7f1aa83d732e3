// How web requests travel: the platform's transfer machinery behind
// WebRequests, one backend per file: libcurl on a worker thread on the
// desktop (curl_web_transport.cpp), the page's fetch in the browser
// (fetch_web_transport.cpp). A transport takes requests WebRequests has
// checked and hands back the finished ones, which WebRequests completes in
// the frame loop. Transports hold every request to WebRequestLimits and name
// the program by the User-Agent they are given (the browser's fetch sends
// the browser's own).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/image.h"
#include "engine/io/web_request.h"

namespace engine {

struct WebTransfer {
  uint64_t id;
  WebRequest::Kind kind;
  std::string url;
  size_t cap;                            // the most bytes the response may have
  std::vector<std::string> headers;      // whole lines ("Authorization: Bearer ...")
  std::optional<std::string> postBody;   // sent as is by a POST; none for a GET
  bool deleteMethod = false;             // a DELETE (no body) instead of the GET
};

struct WebTransferResult {
  uint64_t id;
  std::string error;
  long responseCode = 0;
  std::string body;                  // a text request's answer, or a picture's file bytes
  std::optional<ImageSize> picture;  // a picture request's size, its bytes checked (not decoded)
  long retryAfterSeconds = 0;        // an answer's Retry-After (0: none), the wait a refusal asks for
};

class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual void Start(WebTransfer transfer) = 0;
  /// The results finished since the last call.
  virtual std::vector<WebTransferResult> TakeFinished() = 0;
};

/// The platform's transport; an empty `userAgent` sends no User-Agent header.
std::unique_ptr<WebTransport> MakeWebTransport(const WebRequestLimits& limits, const std::string& userAgent);

/// The result of a transfer that got an answer: an HTTP error status is an
/// error, a picture's body is checked as a picture within the limits (and
/// decoded only when the picture is first drawn), a text's kept.
WebTransferResult AnsweredTransfer(const WebTransfer& transfer, long responseCode, std::string body,
                                   const WebRequestLimits& limits);

}  // namespace engine
