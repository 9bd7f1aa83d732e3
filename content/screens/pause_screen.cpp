/*
 * Builds the pause overlay under the canvas: a full-screen dimmer, then a panel with two buttons
 * wired straight to the screen manager. The finished tree is handed back switched off, so it stays
 * hidden until its root is activated.
 */
#include "content/art_library.h"
#include "content/screens/screens.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"

namespace content {

engine::SceneObject& BuildPauseScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens) {
  engine::SceneObject& root = UiFill(canvas, "PauseScreen");
  // The dimmer takes the pointer, so nothing under the pause screen is pressed.
  AddImage(UiFill(root, "Dim"), nullptr, engine::Color::Rgba8(12, 6, 24, 150), true);
  engine::SceneObject& panel = UiChild(root, "Panel", {0.5f, 0.5f}, {0, 40}, {760, 720});
  AddPanel(art, panel);
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -130}, {700, 140}), "PAUSED", 96, palette::kCream);
  engine::SceneObject& resume = UiChild(panel, "ResumeButton", {0.5f, 0.5f}, {0, -20}, {520, 174});
  Wire(AddButton(resume, art.Sprite("ui/button_green.png"), "RESUME", 68).onClick, screens, &UiManager::UnPauseGame);
  // Anchored to the panel's lower edge: the button covers 63 to 237 above it. RESUME, placed from
  // the centre, covers 253 to 427, which leaves 16 units between them.
  engine::SceneObject& home = UiChild(panel, "HomeButton", {0.5f, 0}, {0, 150}, {520, 174});
  Wire(AddButton(home, art.Sprite("ui/button_blue.png"), "HOME", 68).onClick, screens, &UiManager::BackHome);
  root.SetActive(false);
  return root;
}

}  // namespace content
