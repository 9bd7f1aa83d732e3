#include "content/art_library.h"
#include "content/screens/advert_widgets.h"
#include "content/screens/profile_widgets.h"
#include "content/screens/screens.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"

namespace content {

namespace {

/// One line of the results: an icon, what it counts, and the figure.
engine::Text& ResultRow(engine::SceneObject& panel, const ArtLibrary& art, const char* name, float y, const char* icon,
                        const char* caption) {
  engine::SceneObject& row = UiChild(panel, name, {0.5f, 1}, {0, y}, {780, 120});
  AddImage(UiChild(row, "Icon", {0, 0.5f}, {60, 0}, {90, 90}), art.Sprite(icon));
  AddLabel(UiChild(row, "Caption", {0, 0.5f}, {330, 0}, {420, 100}), caption, 50, palette::kCream,
           engine::TextAnchor::MiddleLeft, false);
  return AddLabel(UiChild(row, "Value", {1, 0.5f}, {-140, 0}, {260, 100}), "0", 60, palette::kCream,
                  engine::TextAnchor::MiddleRight);
}

}  // namespace

GameOverScreen BuildGameOverScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens) {
  GameOverScreen over;
  engine::SceneObject& root = UiFill(canvas, "GameOverScreen");
  over.root = &root;
  AddImage(UiFill(root, "Dim"), nullptr, engine::Color::Rgba8(12, 6, 24, 190), true);
  engine::SceneObject& panel = UiChild(root, "Panel", {0.5f, 0.5f}, {0, 60}, {900, 1300});
  AddPanel(art, panel);
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -110}, {840, 130}), "TIME'S UP!", 92, palette::kGold);
  AddLabel(UiChild(panel, "ScoreCaption", {0.5f, 1}, {0, -230}, {600, 70}), "SCORE", 46, palette::kCream,
           engine::TextAnchor::MiddleCenter, false);
  over.score = &AddLabel(UiChild(panel, "Score", {0.5f, 1}, {0, -335}, {800, 150}), "0", 130,
                         engine::Color::Rgba8(255, 120, 70));
  over.bestScore = &ResultRow(panel, art, "Best", -500, "ui/trophy.png", "Best score");
  over.fruit = &ResultRow(panel, art, "Fruits", -620, "ui/fruit_icon.png", "Fruits sliced");
  over.combo = &ResultRow(panel, art, "Combos", -740, "ui/combo_icon.png", "Combos");
  over.coins = &ResultRow(panel, art, "Coins", -860, "ui/coin.png", "Coins earned");
  engine::SceneObject& replay = UiChild(panel, "ReplayButton", {0.5f, 0}, {0, 300}, {560, 180});
  Wire(AddButton(replay, art.Sprite("ui/button_green.png"), "REPLAY", 70).onClick, screens, "RePlay");
  engine::SceneObject& home = UiChild(panel, "HomeButton", {0.5f, 0}, {0, 120}, {560, 150});
  Wire(AddButton(home, art.Sprite("ui/button_blue.png"), "HOME", 60).onClick, screens, "BackHome");
  AddShareButton(root, art);
  AddRewardOffer(root, art);
  root.SetActive(false);
  return over;
}

}  // namespace content
