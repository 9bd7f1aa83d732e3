// The desktop's link opener: `xdg-open` with the link as its one argument,
// started directly, never through a shell.
#pragma once

#include "engine/platform/link_opener.h"

namespace engine {

class XdgOpenLinkOpener : public LinkOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine
