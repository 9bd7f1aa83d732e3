// Kivo::UI::Popup: a pop-up panel that puts a dimming backdrop of its own
// ("Panel_" + its name) directly behind itself among its siblings whenever
// it is switched on, and fades the backdrop in over real time, so it also
// dims a paused game. Closing plays the animator's "Close" state (when it is
// in "Open"), fades the backdrop out and switches both off after 0.2 s.
//
// Every opening plays the animator's "Open" state from its start (when it has
// one): the animator keeps its state while switched off, so a popup closed
// earlier would otherwise show the last frame of "Close", shrunk.
//
// Each popup makes its backdrop once and reuses it; popups opened over each
// other stack their backdrops, each directly behind its own popup. The
// services' leaderboard panel reaches it as a PopupPanel.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "services/popup_panel.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace Kivo::UI {

class Popup : public PopupPanel {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_namePanel = "Panel_";
  static constexpr float const_fadeOutSeconds = 0.2f;
  static constexpr float const_closeDelay = 0.2f;

  engine::Color panelColor{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0.6f};
  /// Seconds of real time the backdrop takes to fade in.
  float speedCrossFade = 0.5f;

  /// Shows the backdrop; the popup itself is not switched on.
  void Open();
  /// Shows the backdrop: made on first use, switched on afterwards, faded in.
  void AddPanel() override;
  void Close() override;
  /// Starts fading the backdrop out over scaled time.
  void RemoveBackground();

  engine::SceneObject* backdrop() const { return panel.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void MakePanel();
  void PlayOpen();
  engine::Routine CloseRoutine();

  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Canvas> canvas;
};

}  // namespace Kivo::UI
