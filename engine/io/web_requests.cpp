/*
 * Starts web transfers and completes their requests in the frame loop. Start numbers each request,
 * keeps it in requests_ and passes the transfer to the transport, or queues a refusal in refused_.
 * BeginFrame gathers the refusals and the transport's finished results, and Complete matches each
 * to its request by id, fills it in and lets go of it. AnsweredTransfer is the rule by which an
 * answer becomes a result.
 */
#include "engine/io/web_requests.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace engine {
namespace {

bool AllowedScheme(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

WebTransferResult AnsweredTransfer(const WebTransfer& transfer, long responseCode, std::string body,
                                   const WebRequestLimits& limits) {
  WebTransferResult result{transfer.id, {}, responseCode, {}, {}};
  // A status of 0, as file links have, passes as an answer. From 400 up the body is dropped and
  // the status alone makes the error.
  if (responseCode >= 400) {
    result.error = "the server answered with HTTP status " + std::to_string(responseCode);
  } else if (transfer.kind == WebRequest::Kind::Picture) {
    std::string reason;
    result.picture =
        CheckPictureBytes(reinterpret_cast<const uint8_t*>(body.data()), body.size(), limits.maxPictureSide, &reason);
    if (result.picture) result.body = std::move(body);
    else result.error = reason;
  } else {
    result.body = std::move(body);
  }
  return result;
}

WebRequests::WebRequests(WebRequestLimits limits, const std::string& userAgent)
    : limits_(limits), transport_(MakeWebTransport(limits_, userAgent)) {}

WebRequests::~WebRequests() = default;

std::shared_ptr<WebRequest> WebRequests::GetText(std::string url, std::vector<std::string> headers) {
  return Start({0, WebRequest::Kind::Text, std::move(url), 0, std::move(headers), std::nullopt});
}

std::shared_ptr<WebRequest> WebRequests::GetPicture(std::string url) {
  return Start({0, WebRequest::Kind::Picture, std::move(url), 0, {}, std::nullopt});
}

std::shared_ptr<WebRequest> WebRequests::PostText(std::string url, std::string body, std::vector<std::string> headers) {
  return Start({0, WebRequest::Kind::Text, std::move(url), 0, std::move(headers), std::move(body)});
}

std::shared_ptr<WebRequest> WebRequests::DeleteText(std::string url, std::vector<std::string> headers) {
  return Start({0, WebRequest::Kind::Text, std::move(url), 0, std::move(headers), std::nullopt, true});
}

std::shared_ptr<WebRequest> WebRequests::Start(WebTransfer transfer) {
  auto request = std::make_shared<WebRequest>(transfer.kind, transfer.url);
  // The id goes into the transfer before that is moved away, as it is the one link from a result
  // back to its request.
  const uint64_t id = transfer.id = nextId_++;
  requests_[id] = request;
  if (!offline_.empty() || !AllowedScheme(transfer.url)) {
    // Refused at once, but completed in the frame loop like every request.
    refused_.push_back(
        {id, offline_.empty() ? "only http, https and file links can be requested" : offline_, 0, {}, {}});
    return request;
  }
  transfer.cap = transfer.kind == WebRequest::Kind::Text ? limits_.maxTextBytes : limits_.maxPictureBytes;
  // Noted just while settling is on: requests started earlier are not waited for.
  if (settle_) settlingIds_.insert(id);
  transport_->Start(std::move(transfer));
  return request;
}

void WebRequests::BeginFrame() {
  std::vector<WebTransferResult> done;
  done.swap(refused_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSettleLimitMs);
  for (;;) {
    for (WebTransferResult& r : transport_->TakeFinished()) {
      settlingIds_.erase(r.id);
      done.push_back(std::move(r));
    }
    // Results are taken at least once before the deadline is looked at. Ids still open after the
    // limit stay in settlingIds_, so the next frame waits for them again.
    if (!settle_ || settlingIds_.empty() || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  for (WebTransferResult& r : done) Complete(r);
}

void WebRequests::Complete(WebTransferResult& r) {
  auto it = requests_.find(r.id);
  if (it == requests_.end()) return;
  // The map may hold the last reference to the request, so its entry is erased at the very end.
  WebRequest& request = *it->second;
  request.responseCode_ = r.responseCode;
  request.retryAfterSeconds_ = r.retryAfterSeconds;
  request.error_ = std::move(r.error);
  // A picture result with no error has to carry its size, which is read here.
  if (request.error_.empty()) {
    if (request.kind_ == WebRequest::Kind::Text) {
      request.text_ = std::move(r.body);
    } else if (!textures_) {
      request.error_ = "there is no renderer to make a texture of the picture";
    } else if (!(request.texture_ = textures_->CreateEncodedTexture(std::move(r.body), *r.picture, request.url_))) {
      request.error_ = "the renderer could not make a texture of the picture";
    }
  }
  request.done_ = true;
  requests_.erase(it);
}

}  // namespace engine
