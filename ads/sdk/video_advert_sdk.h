// The video advert network as the ads components see it: a support check,
// initialisation with the game's id on the network, readiness by placement
// and showing with an optional result handler. A result is delivered once,
// on the main thread in the frame loop, never inside the call to Show.
#pragma once

#include <functional>
#include <string>

namespace Kivo::NativePlugin {

/// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoAdvertSdk {
 public:
  /// The placement used by the calls that name none.
  static constexpr const char* kDefaultPlacement = "video";

  virtual ~VideoAdvertSdk() = default;

  virtual bool isSupported() const = 0;
  virtual void Initialize(const std::string& gameId) = 0;
  /// Whether the placement can show an advert now; asked afresh before every show.
  virtual bool IsReady(const std::string& placement) const = 0;
  bool IsReady() const { return IsReady(kDefaultPlacement); }
  /// Shows the placement's advert; with nothing ready it reports Failed.
  virtual void Show(const std::string& placement, ShowOptions options) = 0;
  void Show() { Show(kDefaultPlacement, {}); }
};

}  // namespace Kivo::NativePlugin
