// Web requests for text and pictures. The platform's transport
// (web_transport.h) carries them; finished transfers wait until the frame
// loop's BeginFrame completes them on the main thread, so a request changes
// only between frames and routines that await it resume in the same frame.
// A picture's bytes are checked by the transport and turned into a texture
// by the renderer's TextureSource on the main thread, which decodes them
// when the picture is first drawn: a run that draws nothing decodes none.
//
// Only http, https and file links are requested (in the browser a file
// link names the page's packed data); redirects go to http and https only. Time-outs, redirects and
// sizes are bounded by WebRequestLimits, and every failure ends the request
// with a readable error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/io/web_request.h"
#include "engine/io/web_transport.h"
#include "engine/scene/frame_system.h"

namespace engine {

class WebRequests : public FrameSystem {
 public:
  /// Requests name the program by `userAgent` ("Name/1.0"); empty, by nothing.
  explicit WebRequests(WebRequestLimits limits = {}, const std::string& userAgent = {});
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  /// `headers` are whole lines ("Authorization: Bearer ...").
  std::shared_ptr<WebRequest> GetText(std::string url, std::vector<std::string> headers = {});
  std::shared_ptr<WebRequest> GetPicture(std::string url);
  /// POSTs `body` (sent as is, with the given headers) and reads a text answer.
  std::shared_ptr<WebRequest> PostText(std::string url, std::string body, std::vector<std::string> headers = {});
  /// DELETEs `url` and reads a text answer.
  std::shared_ptr<WebRequest> DeleteText(std::string url, std::vector<std::string> headers = {});
  /// The renderer that makes textures of downloaded pictures.
  void SetTextureSource(TextureSource* source) { textures_ = source; }
  /// With `on` (headless runs), each frame first waits, for at most
  /// `kSettleLimitMs`, until the requests started before it have finished,
  /// so that a run sees packed files and loopback servers answer in the same
  /// frames whatever the machine's speed (a headless frame takes
  /// microseconds, a transfer milliseconds).
  void SetSettle(bool on) { settle_ = on; }
  bool settles() const { return settle_; }
  static constexpr int kSettleLimitMs = 2'000;
  /// With a reason, every request is refused with it (a replay plays without
  /// the network: what it fetched never reached the game's play).
  void SetOffline(std::string reason) { offline_ = std::move(reason); }
  bool offline() const { return !offline_.empty(); }

  /// Completes the requests whose transfers have finished.
  void BeginFrame() override;
  /// Requests started and not yet completed.
  size_t pending() const { return requests_.size(); }
  const WebRequestLimits& limits() const { return limits_; }

 private:
  /// Checks the link and hands the transfer (its id and cap set here) to the transport.
  std::shared_ptr<WebRequest> Start(WebTransfer transfer);
  void Complete(WebTransferResult& result);

  const WebRequestLimits limits_;
  TextureSource* textures_ = nullptr;
  std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> requests_;
  uint64_t nextId_ = 1;
  std::vector<WebTransferResult> refused_;  // refused at once, completed in the next frame
  std::unordered_set<uint64_t> settlingIds_;  // requests a settling frame waits for
  bool settle_ = false;
  std::string offline_;
  std::unique_ptr<WebTransport> transport_;
};

}  // namespace engine
