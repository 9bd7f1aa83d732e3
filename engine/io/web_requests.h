// Web requests through libcurl's multi interface. Transfers run on a worker
// thread that owns the curl handles; finished transfers wait there until
// the frame loop's BeginFrame completes them on the main thread, so a
// request changes only between frames and routines that await it resume in
// the same frame. Pictures are decoded on the worker and turned into
// textures by the renderer's TextureSource on the main thread.
//
// Only http, https and file links are requested; redirects go to http and
// https only. Time-outs, redirects and sizes are bounded by WebRequestLimits,
// and every failure ends the request with a readable error.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/io/image.h"
#include "engine/io/web_request.h"
#include "engine/scene/frame_system.h"

namespace engine {

class WebRequests : public FrameSystem {
 public:
  explicit WebRequests(WebRequestLimits limits = {});
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  /// `headers` are whole lines ("Authorization: Bearer ...").
  std::shared_ptr<WebRequest> GetText(std::string url, std::vector<std::string> headers = {});
  std::shared_ptr<WebRequest> GetPicture(std::string url);
  /// POSTs `body` (sent as is, with the given headers) and reads a text answer.
  std::shared_ptr<WebRequest> PostText(std::string url, std::string body, std::vector<std::string> headers = {});
  /// The renderer that makes textures of downloaded pictures.
  void SetTextureSource(TextureSource* source) { textures_ = source; }
  /// With `on` (headless runs), each frame first waits, for at most
  /// `kSettleLimitMs`, until the file: requests started before it have
  /// finished, so that a replayed run sees packed pictures and lists arrive
  /// in the same frames whatever the machine's speed.
  void SetSettleLocal(bool on) { settleLocal_ = on; }
  static constexpr int kSettleLimitMs = 2'000;

  /// Completes the requests whose transfers have finished.
  void BeginFrame() override;
  /// Requests started and not yet completed.
  size_t pending() const { return requests_.size(); }
  const WebRequestLimits& limits() const { return limits_; }

 private:
  struct Job {
    uint64_t id;
    WebRequest::Kind kind;
    std::string url;
    std::vector<std::string> headers;
    std::optional<std::string> postBody;
  };
  struct Result {
    uint64_t id;
    std::string error;
    long responseCode = 0;
    std::string body;
    std::optional<Picture> picture;
  };
  struct Transfer;

  std::shared_ptr<WebRequest> Start(Job job);
  void Run();  // the worker
  void Finish(Transfer& transfer, int curlCode);

  const WebRequestLimits limits_;
  TextureSource* textures_ = nullptr;
  std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> requests_;  // main thread only
  uint64_t nextId_ = 1;

  void* multi_ = nullptr;  // the CURLM*: the worker's, but woken from the main thread
  std::mutex mutex_;       // guards the four below
  std::vector<Job> incoming_;
  std::vector<Result> finished_;
  size_t localPending_ = 0;  // file: transfers started and not yet finished
  bool stopping_ = false;
  std::condition_variable localSettled_;
  bool settleLocal_ = false;
  std::thread worker_;
};

}  // namespace engine
