#include "content/screens/home_link_buttons.h"

#include <string>

#include "content/art_library.h"
#include "content/button_call.h"
#include "content/screens/ui_kit.h"
#include "engine/ui/button.h"
#include "services/native_integrate.h"

namespace content {

namespace {

using Kivo::NativePlugin::NativeIntegrate;

void AddLinkButton(engine::SceneObject& parent, const ArtLibrary& art, const char* name, engine::Vec2 anchor,
                   engine::Vec2 position, const char* icon, const char* caption, void (NativeIntegrate::*operation)(),
                   NativeIntegrate& links) {
  engine::SceneObject& object = UiChild(parent, name, anchor, position, {160, 160});
  engine::Button& button = AddButton(object, art.Sprite(std::string("ui/") + icon + ".png"), "");
  AddLabel(UiChild(object, "Caption", {0.5f, 0}, {0, -34}, {300, 50}), caption, 30, palette::kCream);
  WireButtonCall(button.onClick, links, operation);
}

}  // namespace

void BuildHomeLinkButtons(engine::SceneObject& home, const ArtLibrary& art, Kivo::NativePlugin::NativeIntegrate& links) {
  // Under the part of home that pops in, flanking the play button: placed
  // from the centre, so that they stay beside it on wide screens too.
  engine::SceneObject* content = home.FindChild("Content");
  engine::SceneObject& parent = content ? *content : home;
  AddLinkButton(parent, art, "RateButton", {0.5f, 0}, {-400, 700}, "icon_star", "RATE", &NativeIntegrate::Rate, links);
  AddLinkButton(parent, art, "MoreGamesButton", {0.5f, 0}, {400, 700}, "icon_more_games", "MORE GAMES",
                &NativeIntegrate::MoreGame, links);
}

}  // namespace content
