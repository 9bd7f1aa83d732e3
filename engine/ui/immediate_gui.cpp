/*
 * Passes a label to the current scene's ImmediateGui service, and does nothing without a scene or
 * that service.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/scene/scene.h"

namespace engine {

void GuiLabel(Rect pixels, std::string_view text, const GuiStyle& style) {
  if (Scene* scene = Scene::CurrentOrNull())
    if (ImmediateGui* gui = scene->Service<ImmediateGui>()) gui->Label(pixels, text, style);
}

}  // namespace engine
