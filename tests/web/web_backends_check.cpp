// The browser's own backends, checked in a real page by the browser test
// (tests/web/browser_test.mjs serves the page and the answers under
// /check/): web requests through fetch (whole texts, a POST with its body
// and headers, HTTP errors, the size cap, the time limit, refused file
// links, pictures decoded or refused) and
// links opened in a new tab. It prints one line per check to the console,
// "web backends: N of M passed" last.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/web_requests.h"
#include "engine/platform/browser_link_opener.h"

namespace {

EM_JS(char*, PageOrigin, (), {
  const size = lengthBytesUTF8(location.origin) + 1;
  const text = _malloc(size);
  stringToUTF8(location.origin, text, size);
  return text;
});

struct Case {
  std::string what;
  std::shared_ptr<engine::WebRequest> request;
  std::function<bool(const engine::WebRequest&)> passes;
};

struct Checks {
  explicit Checks(engine::WebRequestLimits limits) : web(limits) {}
  engine::WebRequests web;
  std::vector<Case> cases;
  int passed = 0;
  int total = 0;
  int frames = 0;

  void Report(const std::string& what, bool ok, const std::string& detail) {
    ++total;
    passed += ok;
    std::printf("web backends: %s %s%s\n", ok ? "ok  " : "FAIL", what.c_str(),
                detail.empty() ? "" : (" (" + detail + ")").c_str());
  }

  static void Frame(void* self) {
    auto& c = *static_cast<Checks*>(self);
    c.web.BeginFrame();
    bool running = false;
    for (const Case& k : c.cases) running |= !k.request->isDone();
    if (running && ++c.frames < 60 * 20) return;
    for (const Case& k : c.cases)
      c.Report(k.what, k.request->isDone() && k.passes(*k.request),
               k.request->isDone() ? k.request->error() : "still running");
    std::printf("web backends: %d of %d passed\n", c.passed, c.total);
    emscripten_cancel_main_loop();
  }
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

int main() {
  char* origin = PageOrigin();
  const std::string base = std::string(origin) + "/check/";
  free(origin);

  engine::WebRequestLimits limits;
  limits.maxTextBytes = 1000;
  limits.totalTimeoutMs = 2000;
  auto* checks = new Checks(limits);  // lives as long as the page
  engine::WebRequests& web = checks->web;
  checks->cases = {
      {"a text arrives whole", web.GetText(base + "hello.txt"),
       [](const engine::WebRequest& r) { return r.succeeded() && r.text() == "hello from the test" && r.responseCode() == 200; }},
      {"a POST sends its body and headers", web.PostText(base + "echo", "posted text", {"X-Check: yes"}),
       [](const engine::WebRequest& r) { return r.succeeded() && r.text() == "POST yes posted text"; }},
      {"an HTTP error status fails with it", web.GetText(base + "missing"),
       [](const engine::WebRequest& r) { return r.responseCode() == 404 && Has(r.error(), "404"); }},
      {"a response over the cap is refused", web.GetText(base + "big"),
       [](const engine::WebRequest& r) { return Has(r.error(), "larger than 1000 bytes"); }},
      {"a stalled answer times out", web.GetText(base + "stall"),
       [](const engine::WebRequest& r) { return Has(r.error(), "timed out"); }},
      {"a file link outside the page's packed data fails", web.GetText("file:///etc/hosts"),
       [](const engine::WebRequest& r) { return Has(r.error(), "cannot read '/etc/hosts'"); }},
      // With no renderer the texture step fails: the picture was decoded.
      {"a picture is decoded", web.GetPicture(base + "picture.png"),
       [](const engine::WebRequest& r) { return Has(r.error(), "no renderer"); }},
      {"a text is no picture", web.GetPicture(base + "hello.txt"),
       [](const engine::WebRequest& r) { return !r.error().empty() && !Has(r.error(), "no renderer"); }},
  };

  engine::BrowserLinkOpener links;
  checks->Report("a link opens in a new tab", links.OpenURL(base + "hello.txt"), "");
  checks->Report("a link that is no http link is refused", !links.OpenURL("javascript:alert(1)"), "");
  emscripten_set_main_loop_arg(&Checks::Frame, checks, 0, 1);
  return 0;
}
