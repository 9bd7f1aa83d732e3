#include "content/screens/guide_banner.h"

#include "content/screens/ui_kit.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "screens/guide/first_game_guide.h"

namespace content {

FirstGameGuide& BuildGuideBanner(engine::SceneObject& hud, const ArtLibrary& art) {
  // Placed from the field's centre (the field is the canvas' reference
  // rectangle, 1080 x 1920, centred at every screen shape): its lowest
  // ninth, below the lower lane's bricks.
  engine::SceneObject& banner = UiChild(hud, "GuideHint", {0.5f, 0.5f}, {0, -775}, {1000, 230});
  AddPanel(art, banner, palette::kPlate);
  engine::Text& text = AddLabel(UiChild(banner, "Text", {0.5f, 0.5f}, {0, 0}, {940, 200}), "", 44, palette::kCream);
  banner.SetActive(false);
  auto& guide = hud.AddComponent<FirstGameGuide>();
  guide.banner = &banner;
  guide.label = &text;
  return guide;
}

}  // namespace content
