/*
 * Builds the home screen: a full-screen root carries the sky and the HomeStanding component, and
 * its Content child holds the logo, buttons, plates and hint. PLAY goes straight to the UiManager
 * and the sound button to a component on its own object. The shop button gets no click handler
 * here; it is handed back in the HomeScreen, as are the root and the profile widgets.
 */
#include "content/art_library.h"
#include "content/screens/advert_widgets.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/margin_art.h"
#include "content/screens/profile_widgets.h"
#include "content/screens/screens.h"
#include "content/screens/standing.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/ui_kit/sound_button.h"
#include "screens/ui_manager.h"

namespace content {

HomeScreen BuildHomeScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens) {
  HomeScreen home;
  engine::SceneObject& root = UiFill(canvas, "HomeScreen");
  home.root = &root;
  // The first place's sky behind the title, loaded only while home shows.
  AddPlaceSky(root, art);
  // BuildHomeLinkButtons looks this child up by name and falls back to the screen object without
  // it, so a rename would move the rate and more-games buttons out of Content.
  engine::SceneObject& content = UiFill(root, "Content");
  // Added before the other children of Content, so that they draw over the margin pictures.
  BuildMarginArt(content, art);
  AddImage(UiChild(content, "Logo", {0.5f, 1}, {0, -520}, {1040, 400}), art.Sprite("ui/logo.png"));

  // The shop (which shows the coin bank) opens from the top right; the
  // sound toggle sits top left and applies the stored choice whenever home shows.
  engine::SceneObject& shop = UiChild(content, "ShopButton", {1, 1}, {-110, -110}, {160, 160});
  home.shopButton = &AddButton(shop, art.Sprite("ui/icon_shop.png"), "");
  engine::SceneObject& soundObject = UiChild(content, "SoundButton", {0, 1}, {110, -110}, {160, 160});
  engine::Button& soundButton = AddButton(soundObject, art.Sprite("ui/icon_sound_on.png"), "");
  auto& sound = soundObject.AddComponent<SoundButton>();
  // The component works on the image AddButton put on this same object, so the button has to be
  // made first.
  sound.imaButton = soundObject.GetComponent<engine::Image>();
  sound.sound = art.Sprite("ui/icon_sound_on.png");
  sound.unSound = art.Sprite("ui/icon_sound_off.png");
  Wire(soundButton.onClick, sound, &SoundButton::ClickSound);

  // The bank and the best score, between the two top buttons.
  auto& standing = root.AddComponent<HomeStanding>();
  // Makes one plate and returns its value label, whose address HomeStanding keeps. With a width of
  // 300, the plates at -165 and 165 span -315 to -15 and 15 to 315. On a 1080 wide canvas the shop
  // button begins at 540 - 110 - 80 = 350, so 35 units stay free on either side.
  auto plate = [&](const char* name, float x, const char* icon, engine::Color color) -> engine::Text& {
    engine::SceneObject& p = UiChild(content, name, {0.5f, 1}, {x, -110}, {300, 110});
    AddPanel(art, p, palette::kPlate);
    AddImage(UiChild(p, "Icon", {0, 0.5f}, {56, 0}, {76, 76}), art.Sprite(icon));
    return AddLabel(UiChild(p, "Value", {0, 0.5f}, {200, 0}, {180, 90}), "0", 48, color,
                    engine::TextAnchor::MiddleLeft);
  };
  standing.coins = &plate("Bank", -165, "ui/coin.png", palette::kGold);
  standing.best = &plate("Best", 165, "ui/trophy.png", palette::kCream);

  // Shares its height of 700 with the rate and more-games buttons at -400 and 400. PLAY reaches
  // 280 from the middle and they begin at 320, so widening it by more than 80 would make them
  // overlap.
  engine::SceneObject& play = UiChild(content, "PlayButton", {0.5f, 0}, {0, 700}, {560, 186});
  Wire(AddButton(play, art.Sprite("ui/button_green.png"), "PLAY", 84).onClick, screens, &UiManager::StartGamePlay);

  // The two texts are centred at a quarter and three quarters of the 960 width, at 240 and 720, so
  // each 440 wide box stays within its own half.
  engine::SceneObject& hint = UiChild(content, "Hint", {0.5f, 0}, {0, 430}, {960, 200});
  AddPanel(art, hint, palette::kShade);
  AddLabel(UiChild(hint, "Left", {0.25f, 0.5f}, {0, 0}, {440, 160}), "TAP LEFT\nturn around", 40, palette::kCream);
  AddLabel(UiChild(hint, "Right", {0.75f, 0.5f}, {0, 0}, {440, 160}), "TAP RIGHT\njump & slash", 40, palette::kCream);
  home.profile = &AddHomeProfileWidgets(content, art);
  // Right of the login, above the more-games button.
  AddLeaderboardButton(content, art, {0.5f, 1}, {400, -840});
  AddHomePromotion(content);
  // The root is left switched on, whereas BuildGameOverScreen returns its root switched off.
  return home;
}

}  // namespace content
