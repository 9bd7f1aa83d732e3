#include "engine/io/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>


namespace engine {
namespace {

constexpr int kPollMs = 100;  // the longest the worker sleeps without being woken

bool IsFileLink(const std::string& url) {
  if (url.size() < 5) return false;
  std::string scheme = url.substr(0, 5);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "file:";
}

bool AllowedScheme(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "file";
}

}  // namespace

// The worker's side of one request.
struct WebRequests::Transfer {
  uint64_t id;
  WebRequest::Kind kind;
  size_t cap;
  bool local = false;  // a file: link
  CURL* easy = nullptr;
  std::string body;
  std::string postBody;  // curl reads it from here while the transfer runs
  curl_slist* headers = nullptr;
  bool overflow = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t.body.size() + n > t.cap) {
      t.overflow = true;
      return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t.body.append(data, n);
    return n;
  }
};

WebRequests::WebRequests(WebRequestLimits limits) : limits_(limits) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

WebRequests::~WebRequests() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

std::shared_ptr<WebRequest> WebRequests::GetText(std::string url, std::vector<std::string> headers) {
  return Start({0, WebRequest::Kind::Text, std::move(url), std::move(headers), std::nullopt});
}

std::shared_ptr<WebRequest> WebRequests::GetPicture(std::string url) {
  return Start({0, WebRequest::Kind::Picture, std::move(url), {}, std::nullopt});
}

std::shared_ptr<WebRequest> WebRequests::PostText(std::string url, std::string body, std::vector<std::string> headers) {
  return Start({0, WebRequest::Kind::Text, std::move(url), std::move(headers), std::move(body)});
}

std::shared_ptr<WebRequest> WebRequests::Start(Job job) {
  auto request = std::make_shared<WebRequest>(job.kind, job.url);
  const uint64_t id = job.id = nextId_++;
  requests_[id] = request;
  std::lock_guard lock(mutex_);
  if (!AllowedScheme(job.url)) {
    // Refused at once, but completed in the frame loop like every request.
    finished_.push_back({id, "only http, https and file links can be requested", 0, {}, {}});
    return request;
  }
  if (IsFileLink(job.url)) ++localPending_;
  incoming_.push_back(std::move(job));
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

void WebRequests::BeginFrame() {
  std::vector<Result> done;
  {
    std::unique_lock lock(mutex_);
    if (settleLocal_)
      localSettled_.wait_for(lock, std::chrono::milliseconds(kSettleLimitMs), [this] { return localPending_ == 0; });
    done.swap(finished_);
  }
  for (Result& r : done) {
    auto it = requests_.find(r.id);
    if (it == requests_.end()) continue;
    WebRequest& request = *it->second;
    request.responseCode_ = r.responseCode;
    request.error_ = std::move(r.error);
    if (request.error_.empty()) {
      if (request.kind_ == WebRequest::Kind::Text) {
        request.text_ = std::move(r.body);
      } else if (!textures_) {
        request.error_ = "there is no renderer to make a texture of the picture";
      } else if (!(request.texture_ = textures_->CreateTexture(std::move(*r.picture), request.url_))) {
        request.error_ = "the renderer could not make a texture of the picture";
      }
    }
    request.done_ = true;
    requests_.erase(it);
  }
}

// ---------------------------------------------------------------- the worker

void WebRequests::Finish(Transfer& t, int curlCode) {
  Result result{t.id, {}, 0, {}, {}};
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
  const auto code = static_cast<CURLcode>(curlCode);
  const std::string detail = t.errorText[0] ? std::string(": ") + t.errorText : std::string();
  if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the response is larger than " + std::to_string(t.cap) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "the request timed out" + detail;
  } else if (code != CURLE_OK) {
    result.error = std::string(curl_easy_strerror(code)) + detail;
  } else if (result.responseCode >= 400) {
    result.error = "the server answered with HTTP status " + std::to_string(result.responseCode);
  } else if (t.kind == WebRequest::Kind::Picture) {
    std::string reason;
    result.picture = DecodeImage(reinterpret_cast<const uint8_t*>(t.body.data()), t.body.size(),
                                 limits_.maxPictureSide, &reason);
    if (!result.picture) result.error = reason;
  } else {
    result.body = std::move(t.body);
  }
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(result));
  if (t.local && --localPending_ == 0) localSettled_.notify_all();
}

void WebRequests::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  for (;;) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(incoming_);
    }
    for (Job& job : jobs) {
      auto t = std::make_unique<Transfer>();
      t->id = job.id;
      t->kind = job.kind;
      t->local = IsFileLink(job.url);
      t->cap = job.kind == WebRequest::Kind::Text ? limits_.maxTextBytes : limits_.maxPictureBytes;
      t->easy = curl_easy_init();
      CURL* e = t->easy;
      curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_USERAGENT, "Lanecutter/0.1");
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      for (const std::string& line : job.headers) t->headers = curl_slist_append(t->headers, line.c_str());
      if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
      if (job.postBody) {
        t->postBody = std::move(*job.postBody);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
      }
      curl_multi_add_handle(multi, e);
      transfers[e] = std::move(t);
    }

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
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  for (auto& [e, t] : transfers) {
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
  }
}

}  // namespace engine
