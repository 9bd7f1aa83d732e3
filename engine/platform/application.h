// The application as the game sees it: the platform it runs on, quitting,
// opening links, buzzing the device, whether it has the player's attention
// (the window's focus, the browser tab shown) and the garbage-collection
// request that frees the engine's caches. The runtime owns it and provides it as a scene service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace engine {

class LinkOpener;
class Resources;

enum class RuntimePlatform {
  LinuxPlayer = 0,
  WindowsEditor = 1,
  Android = 2,
  IPhonePlayer = 3,
  tvOS = 4,
  WebGLPlayer = 5,
};

template <>
struct EnumTable<RuntimePlatform> {
  static constexpr std::pair<RuntimePlatform, const char*> entries[] = {
      {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},   {RuntimePlatform::WindowsEditor, "WindowsEditor"},
      {RuntimePlatform::Android, "Android"},           {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
      {RuntimePlatform::tvOS, "tvOS"},                 {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
  };
};

class Application {
 public:
  /// The platform this program was built for.
  static RuntimePlatform BuildPlatform();

  Application(LinkOpener& links, Resources& resources) : links_(links), resources_(resources) {}

  RuntimePlatform platform() const { return platform_; }
  /// Lets tests and tools run the game as on another platform.
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  /// Asks the runtime to end the program after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// False while the window has lost the focus or the page is hidden; the
  /// platform's window sets it.
  bool focused() const { return focused_; }
  void SetFocused(bool focused) {
    if (focused_ && !focused) ++focusLosses_;
    focused_ = focused;
  }
  /// How often the focus was lost: a loss and a return between two frames
  /// (a browser tab hidden and shown while no frames ran) still counts.
  uint64_t focusLosses() const { return focusLosses_; }

  /// Opens an http or https link; anything else is refused with a log line.
  bool OpenURL(std::string_view url);

  /// Buzzes the device's motor for `milliseconds` (clamped to 1..1000)
  /// where it has one (engine/platform/vibration.h) and the buzz is wanted;
  /// counted either way.
  void Vibrate(int milliseconds);
  uint64_t vibrations() const { return vibrations_; }
  /// Whether Vibrate reaches the device: on for the player's own game, off
  /// for a headless run (nobody holds the device) or a replay being watched.
  void SetDeviceFeedback(bool on) { deviceFeedback_ = on; }

  /// Frees what the engine caches and nothing holds (unreferenced packed
  /// resources); returns how many assets went.
  size_t CollectGarbage();

 private:
  LinkOpener& links_;
  Resources& resources_;
  RuntimePlatform platform_ = BuildPlatform();
  bool quitRequested_ = false;
  bool focused_ = true;
  uint64_t focusLosses_ = 0;
  uint64_t vibrations_ = 0;
  bool deviceFeedback_ = true;
};

}  // namespace engine
