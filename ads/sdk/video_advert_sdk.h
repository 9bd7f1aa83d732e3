// The video advert network as the ads components see it: a support check,
// initialisation with the game's id on the network, readiness by placement
// and showing with an optional result handler. A result is delivered once,
// on the main thread in the frame loop, never inside the call to Show.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Kivo::NativePlugin {

/// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoAdvertSdk {
 public:
  /// The placement used by the calls that name none: the interstitial.
  static constexpr const char* kDefaultPlacement = "video";
  /// The rewarded videos' placement.
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  /// How an advert plays is its placement's, whatever its creative says: a
  /// rewarded video may be closed (asking first) and never skipped; any
  /// other advert may be skipped once its creative's `skippableAfter` has
  /// played (never without one) and has no close. Either rewards only when
  /// watched to its end (ShowResult::Finished).
  static bool IsRewardedPlacement(std::string_view placement) { return placement == kRewardedPlacement; }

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
