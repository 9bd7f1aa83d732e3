// A stand-in video advert network for tests: readiness by placement as the
// test sets it, every show recorded with its result handler, which the test
// calls when it wants the advert to end (as the frame loop would).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/sdk/video_advert_sdk.h"

namespace testing_support {

class ScriptedVideoSdk : public Kivo::NativePlugin::VideoAdvertSdk {
 public:
  bool supported = true;
  std::map<std::string, bool> ready;

  struct Shown {
    std::string placement;
    Kivo::NativePlugin::ShowOptions options;
  };
  std::vector<Shown> shows;
  std::vector<std::string> initialized;
  mutable int readinessAsked = 0;

  bool isSupported() const override { return supported; }
  void Initialize(const std::string& gameId) override { initialized.push_back(gameId); }
  bool IsReady(const std::string& placement) const override {
    ++readinessAsked;
    const auto it = ready.find(placement);
    return it != ready.end() && it->second;
  }
  void Show(const std::string& placement, Kivo::NativePlugin::ShowOptions options) override {
    shows.push_back({placement, std::move(options)});
  }

  /// Ends the last show with `result`; false when it has no handler.
  bool End(Kivo::NativePlugin::ShowResult result) {
    if (shows.empty() || !shows.back().options.resultCallback) return false;
    shows.back().options.resultCallback(result);
    return true;
  }
  std::vector<std::string> placements() const {
    std::vector<std::string> out;
    for (const Shown& s : shows) out.push_back(s.placement);
    return out;
  }
};

}  // namespace testing_support
