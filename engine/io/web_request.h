// One web request: a GET of text or of a picture, or a POST answered with
// text, started by WebRequests
// and completed by it in the frame loop. Until it is done nothing in it
// changes; afterwards it holds either the result or a readable error.
//
//   auto request = scene.Service<engine::WebRequests>()->GetText(url);
//   co_await request->Wait();              // in a routine
//   if (request->error().empty()) Use(request->text());
#pragma once

#include <memory>
#include <string>

#include "engine/io/texture_source.h"
#include "engine/time/routine.h"

namespace engine {

/// Bounds on every request; outside input is held to them.
struct WebRequestLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  long maxRedirects = 5;
  size_t maxTextBytes = 1 << 20;
  size_t maxPictureBytes = 8 << 20;
  int maxPictureSide = 4096;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Kind { Text, Picture };

  WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

  Kind kind() const { return kind_; }
  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  /// Why the request failed; empty while it runs and when it succeeded.
  const std::string& error() const { return error_; }
  bool succeeded() const { return done_ && error_.empty(); }
  /// The HTTP status (0 for file links and requests that got no answer).
  long responseCode() const { return responseCode_; }
  /// The seconds an answer's Retry-After asks the client to wait before
  /// asking again (a 503 or 429 usually); 0 when it named none.
  long retryAfterSeconds() const { return retryAfterSeconds_; }
  /// The body of a text request.
  const std::string& text() const { return text_; }
  /// The picture of a picture request, as a texture.
  const std::shared_ptr<TextureAsset>& texture() const { return texture_; }

  /// Awaitable in a routine: resumes in the frame in which the request completes.
  Until Wait() const {
    return Until([self = shared_from_this()] { return self->isDone(); });
  }

 private:
  friend class WebRequests;

  Kind kind_;
  std::string url_;
  bool done_ = false;
  std::string error_;
  long responseCode_ = 0;
  long retryAfterSeconds_ = 0;
  std::string text_;
  std::shared_ptr<TextureAsset> texture_;
};

}  // namespace engine
