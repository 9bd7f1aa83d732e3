// The browser's link opener: a checked link opens in a new tab, cut off from
// the game's page (no opener). Browsers allow this for a few seconds after
// the player's tap, which is when the game asks.
#pragma once

#include "engine/platform/link_opener.h"

namespace engine {

class BrowserLinkOpener : public LinkOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine
