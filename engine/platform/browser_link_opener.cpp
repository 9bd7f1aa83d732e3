#include "engine/platform/browser_link_opener.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// window.open answers null when the browser blocked the tab.
EM_JS(int, OpenInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

bool BrowserLinkOpener::Launch(const std::string& url) {
  if (OpenInNewTab(url.c_str())) return true;
  Log::Error("Link not opened: the browser blocked the new tab for " + url.substr(0, 200));
  return false;
}

}  // namespace engine
