// The browser's web transport: the page's fetch. Responses arrive in the
// browser's own event handling, between frames; they are read as a stream
// so that the size cap holds without taking in more, a timer aborts a
// request that runs past the time limit, and the finished results wait
// until WebRequests takes them. The browser follows redirects itself and
// never to other than http and https; cross-origin answers need the
// server's CORS headers, and a refused one fails like a lost connection.
// file: links name the page's own packed data and are read from it.
#include <emscripten.h>

#include <string>
#include <unordered_map>

#include "engine/io/file_links.h"
#include "engine/io/web_transport.h"

namespace engine {
namespace {

// Starts one fetch for `owner`; the answer comes back through
// engine_fetch_done unless the owner ended all its fetches first.
// `headers` holds whole header lines, one a line; with `hasBody` the fetch is
// a POST of `body`, and with `isDelete` a DELETE.
EM_JS(void, StartFetch, (void* owner, double id, const char* url, double cap, double timeoutMs, const char* headers,
                         int hasBody, const char* body, int isDelete), {
  const all = Module.engineFetches || (Module.engineFetches = new Map());
  if (!all.has(owner)) all.set(owner, new Set());
  const controller = new AbortController();
  all.get(owner).add(controller);
  let why = "";
  const timer = setTimeout(() => { why = "the request timed out"; controller.abort(); }, timeoutMs);
  const finish = (status, bytes, error, retryAfter) => {
    clearTimeout(timer);
    const live = all.get(owner);
    if (!live || !live.delete(controller)) return;
    const size = bytes ? bytes.length : 0;
    const data = _malloc(Math.max(size, 1));
    if (size) HEAPU8.set(bytes, data);
    const errorSize = lengthBytesUTF8(error) + 1;
    const text = _malloc(errorSize);
    stringToUTF8(error, text, errorSize);
    _engine_fetch_done(owner, id, status, data, size, text, retryAfter || 0);
    _free(data);
    _free(text);
  };
  (async () => {
    const init = {signal: controller.signal, credentials: "omit", headers: {}};
    for (const line of UTF8ToString(headers).split("\n")) {
      const colon = line.indexOf(":");
      if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    if (hasBody) {
      init.method = "POST";
      init.body = UTF8ToString(body);
    }
    if (isDelete) init.method = "DELETE";
    const response = await fetch(UTF8ToString(url), init);
    const chunks = [];
    let total = 0;
    const reader = response.body.getReader();
    for (;;) {
      const part = await reader.read();
      if (part.done) break;
      total += part.value.length;
      if (total > cap) {
        why = "the response is larger than " + cap + " bytes";
        controller.abort();
        throw new Error(why);
      }
      chunks.push(part.value);
    }
    const received = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) { received.set(c, at); at += c.length; }
    // Seconds only: a cross-origin answer shows the header when the server exposes it.
    finish(response.status, received, "", Number(response.headers.get("Retry-After")) || 0);
  })().catch(e => finish(0, null, why || ("the request failed (" + (e && e.message ? e.message : e) + ")")));
});

// Ends every fetch of `owner`: their answers are dropped.
EM_JS(void, EndFetches, (void* owner), {
  const all = Module.engineFetches;
  if (!all || !all.has(owner)) return;
  for (const controller of all.get(owner)) controller.abort();
  all.delete(owner);
});

class FetchWebTransport : public WebTransport {
 public:
  explicit FetchWebTransport(const WebRequestLimits& limits) : limits_(limits) {}
  ~FetchWebTransport() override { EndFetches(this); }

  void Start(WebTransfer transfer) override {
    if (IsFileLink(transfer.url)) {  // the page's own packed data, in its memory: read at once
      finished_.push_back(ReadFileLink(transfer, limits_));
      return;
    }
    const uint64_t id = transfer.id;
    const std::string url = transfer.url;
    const double cap = static_cast<double>(transfer.cap);
    std::string headers;
    for (const std::string& line : transfer.headers) headers += line + "\n";
    const bool hasBody = transfer.postBody.has_value();
    const std::string body = transfer.postBody.value_or("");
    const bool isDelete = transfer.deleteMethod;
    running_.emplace(id, std::move(transfer));
    StartFetch(this, static_cast<double>(id), url.c_str(), cap, static_cast<double>(limits_.totalTimeoutMs),
               headers.c_str(), hasBody ? 1 : 0, body.c_str(), isDelete ? 1 : 0);
  }

  std::vector<WebTransferResult> TakeFinished() override { return std::exchange(finished_, {}); }

  void Done(uint64_t id, long status, std::string body, const char* error, double retryAfter) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    if (*error) {
      finished_.push_back({id, error, status, {}, {}});
    } else {
      finished_.push_back(AnsweredTransfer(it->second, status, std::move(body), limits_));
      if (retryAfter > 0 && retryAfter < 86400) finished_.back().retryAfterSeconds = static_cast<long>(retryAfter);
    }
    running_.erase(it);
  }

 private:
  const WebRequestLimits limits_;
  std::unordered_map<uint64_t, WebTransfer> running_;
  std::vector<WebTransferResult> finished_;
};

}  // namespace

// The browser names itself: a page's fetch cannot set the User-Agent.
std::unique_ptr<WebTransport> MakeWebTransport(const WebRequestLimits& limits, const std::string&) {
  return std::make_unique<FetchWebTransport>(limits);
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void engine_fetch_done(void* owner, double id, int status, const char* data, int size,
                                                       const char* error, double retryAfter) {
  static_cast<engine::FetchWebTransport*>(owner)->Done(static_cast<uint64_t>(id), status,
                                                       std::string(data, static_cast<size_t>(size)), error, retryAfter);
}
