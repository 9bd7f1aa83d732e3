// The desktop's web transport: a worker thread that reads file: links
// itself and hands the rest to libcurl's multi interface. Both start with
// the first request that needs them, so a run that asks nothing of the
// network never opens libcurl (engine/platform/lazy_library.h). The worker
// owns the curl handles; pictures are checked there too, off the frame
// loop; results wait under a lock until WebRequests takes them.
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/io/file_links.h"
#include "engine/io/web_transport.h"

namespace engine {
namespace {

constexpr int kPollMs = 100;  // the longest the worker sleeps in curl without being woken

class CurlWebTransport : public WebTransport {
 public:
  CurlWebTransport(const WebRequestLimits& limits, std::string userAgent)
      : limits_(limits), userAgent_(std::move(userAgent)) {}

  ~CurlWebTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (multi_) curl_multi_wakeup(multi_);
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    if (multi_) {
      curl_multi_cleanup(multi_);
      curl_global_cleanup();
    }
  }

  void Start(WebTransfer transfer) override {
    if (!curlTried_ && !IsFileLink(transfer.url)) StartCurl();
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
      if (multi_) curl_multi_wakeup(multi_);
    }
    wake_.notify_one();
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }

  std::vector<WebTransferResult> TakeFinished() override {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
  }

 private:
  // The worker's side of one request.
  struct Transfer {
    WebTransfer job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
      auto& t = *static_cast<Transfer*>(self);
      const size_t n = size * count;
      // A body of exactly the cap passes: with a cap of 1000 and 900 bytes held, 100 more are
      // kept, but 101 stop the transfer and none of them is stored.
      if (t.body.size() + n > t.job.cap) {
        t.overflow = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
      }
      t.body.append(data, n);
      return n;
    }
  };

  void StartCurl();  // on the main thread, before the first request that needs curl
  void Run();
  void Begin(std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers, WebTransfer job);
  void Finish(Transfer& transfer, CURLcode code);
  void Deliver(WebTransferResult result);

  const WebRequestLimits limits_;
  const std::string userAgent_;
  bool curlTried_ = false;
  std::string curlMissing_;  // why curl could not start, when it could not
  std::mutex mutex_;         // guards the four below
  CURLM* multi_ = nullptr;   // the worker's, but made and woken from the main thread
  std::vector<WebTransfer> incoming_;
  std::vector<WebTransferResult> finished_;
  bool stopping_ = false;
  std::condition_variable wake_;  // the worker's sleep while curl has nothing to do
  std::thread worker_;
};

void CurlWebTransport::Finish(Transfer& t, CURLcode code) {
  long responseCode = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &responseCode);
  const std::string detail = t.errorText[0] ? std::string(": ") + t.errorText : std::string();
  WebTransferResult result{t.job.id, {}, responseCode, {}, {}};
  if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the response is larger than " + std::to_string(t.job.cap) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "the request timed out" + detail;
  } else if (code != CURLE_OK) {
    result.error = std::string(curl_easy_strerror(code)) + detail;
  } else {
    result = AnsweredTransfer(t.job, responseCode, std::move(t.body), limits_);
    curl_off_t wait = 0;  // libcurl reads both forms of the header: seconds and a date
    if (curl_easy_getinfo(t.easy, CURLINFO_RETRY_AFTER, &wait) == CURLE_OK && wait > 0)
      result.retryAfterSeconds = static_cast<long>(wait);
  }
  Deliver(std::move(result));
}

void CurlWebTransport::Deliver(WebTransferResult result) {
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(result));
}

void CurlWebTransport::StartCurl() {
  curlTried_ = true;
  const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = init == CURLE_OK ? curl_multi_init() : nullptr;
  if (!multi) {
    curlMissing_ = std::string("the web library cannot start: ") +
                   curl_easy_strerror(init == CURLE_OK ? CURLE_FAILED_INIT : init);
    if (init == CURLE_OK) curl_global_cleanup();
    return;
  }
  std::lock_guard lock(mutex_);
  multi_ = multi;
}

void CurlWebTransport::Begin(std::unordered_map<CURL*, std::unique_ptr<Transfer>>& transfers, WebTransfer job) {
  auto t = std::make_unique<Transfer>();
  t->job = std::move(job);
  t->easy = curl_easy_init();
  if (!t->easy) {
    Deliver({t->job.id, "the web library cannot make a request", 0, {}, {}});
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->job.cap));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  if (!userAgent_.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  for (const std::string& line : t->job.headers) t->headers = curl_slist_append(t->headers, line.c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (t->job.deleteMethod) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
  if (t->job.postBody) {  // curl reads the body from the job while the transfer runs
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.postBody->c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->job.postBody->size()));
  }
  curl_multi_add_handle(multi_, e);
  transfers[e] = std::move(t);
}

void CurlWebTransport::Run() {
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  for (;;) {
    std::vector<WebTransfer> jobs;
    CURLM* multi = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (transfers.empty()) wake_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
      if (stopping_) break;
      jobs.swap(incoming_);
      multi = multi_;
    }
    for (WebTransfer& job : jobs) {
      if (IsFileLink(job.url)) Deliver(ReadFileLink(job, limits_));
      else if (multi) Begin(transfers, std::move(job));
      else Deliver({job.id, curlMissing_, 0, {}, {}});
    }
    if (transfers.empty()) continue;

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = transfers.find(e);
      Finish(*it->second, code);
      curl_multi_remove_handle(multi, e);
      curl_easy_cleanup(e);
      curl_slist_free_all(it->second->headers);
      transfers.erase(it);
    }
    if (!transfers.empty()) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  for (auto& [e, t] : transfers) {
    curl_multi_remove_handle(multi_, e);
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
  }
}

}  // namespace

std::unique_ptr<WebTransport> MakeWebTransport(const WebRequestLimits& limits, const std::string& userAgent) {
  return std::make_unique<CurlWebTransport>(limits, userAgent);
}

}  // namespace engine
