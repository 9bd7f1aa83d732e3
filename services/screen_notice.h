// A short note over the screen ("Link copied") that a service shows for a
// moment. The screens' note (ScreenNote) is the one in the scene; the
// services know no screen.
#pragma once

#include <string>

#include "engine/scene/component.h"

class ScreenNotice : public engine::Behaviour {
 public:
  virtual void Show(const std::string& text) = 0;
};
