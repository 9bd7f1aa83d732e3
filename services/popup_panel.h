// A panel of the services (the leaderboard) shown as a pop-up over the
// screens: what the panel needs of it to open again while it closes, and to
// close. The screens' pop-up (Kivo::UI::Popup) is the one in the scene; the
// services know no screen.
#pragma once

#include "engine/scene/component.h"

class PopupPanel : public engine::Behaviour {
 public:
  /// Shows the backdrop behind the panel.
  virtual void AddPanel() = 0;
  /// Plays the panel's closing and switches it off.
  virtual void Close() = 0;
};
