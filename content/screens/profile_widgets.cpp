/*
 * Builds the social login's widgets: an overlay canvas with the login dialog and a short note, and
 * the buttons and profile badge that go on other screens. Inside the dialog, clicks go directly to
 * the dialog or to an avatar's choice component. The buttons outside it go through a relay that
 * calls an operation of SocialLoginButton by name. The builders hand the dialog, note and badge
 * components pointers to the objects they work on, and set which pieces start hidden.
 */
#include "content/screens/profile_widgets.h"

#include "content/art_library.h"
#include "content/button_call.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/load_sprite_active.h"
#include "screens/profile_badge.h"
#include "screens/ui_kit/screen_note.h"
#include "services/social_login_button.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/login_dialog.h"
#include "services/sdk/profile_name.h"

namespace content {
namespace {

using Kivo::NativePlugin::AvatarChoice;
using Kivo::NativePlugin::LoginDialog;

/// The hero picture that stands for avatar `index` (the heroes' idle pose),
/// loaded only while the element is switched on.
void AddPortrait(engine::SceneObject& parent, const ArtLibrary& art, int index, float size) {
  // With fewer heroes than avatars, the surplus avatars get neither picture nor loader, but keep
  // their plate, tick and button.
  if (index >= static_cast<int>(art.heroes().size())) return;
  engine::SceneObject& picture = UiChild(parent, "sit_1", {0.5f, 0.5f}, {0, 0}, {size, size});
  // The loader sits on the avatar itself, not on the picture, so it follows the avatar being
  // switched on and off. The picture's image starts without a sprite and is handed over for the
  // loader to fill.
  auto& loader = parent.AddComponent<LoadSpriteActive>();
  loader.path = art.heroes()[static_cast<size_t>(index)].folder;
  loader.images = {&AddImage(picture, nullptr)};
}

/// A pill button whose click calls the social login's operation `operation`.
engine::Button& SocialButton(engine::SceneObject& object, const ArtLibrary& art, const char* face,
                             const std::string& caption, int fontSize, void (SocialLoginButton::*operation)()) {
  engine::Button& button = AddButton(object, art.Sprite(face), caption, fontSize);
  // The relay and the login component share the button's object: the click reaches the relay,
  // which holds the target and the operation's name.
  auto& relay = object.AddComponent<ButtonCallArgument>();
  auto& social = object.AddComponent<SocialLoginButton>();
  relay.target = &social;
  // Asking the type for the name registered for this method pointer saves spelling it out here, so
  // the two cannot drift apart when an operation is renamed.
  relay.nameMethod = social.GetType().OperationName(operation);
  Wire(button.onClick, relay, &ButtonCallArgument::Call);
  return button;
}

/// A light plate that takes taps (the slices of a panel do not).
engine::Image& TappablePanel(const ArtLibrary& art, engine::SceneObject& object, engine::Color color) {
  // A clear image that accepts the pointer, returned so that the caller can make it the target
  // graphic of its button or input field.
  engine::Image& hit = AddImage(object, nullptr, engine::Color::Clear(), true);
  AddPanel(art, object, color);
  return hit;
}

void BuildAvatarRow(engine::SceneObject& panel, const ArtLibrary& art, LoginDialog& dialog) {
  constexpr float kSize = 190, kStep = 215;
  for (int i = 0; i < Kivo::NativePlugin::kAvatarCount; ++i) {
    // The 1.5 centres a row of four: x is -322.5, -107.5, 107.5 and 322.5, with 25 units between
    // plates. A different kAvatarCount needs a different offset, or the row sits to one side.
    const float x = (static_cast<float>(i) - 1.5f) * kStep;
    engine::SceneObject& avatar = UiChild(panel, "Avatar" + std::to_string(i), {0.5f, 1}, {x, -640}, {kSize, kSize});
    auto& button = avatar.AddComponent<engine::Button>();
    button.targetGraphic = &TappablePanel(art, avatar, engine::Color::Rgba8(92, 70, 130));
    AddPortrait(avatar, art, i, kSize - 16);
    engine::SceneObject& mark = UiChild(avatar, "Chosen", {1, 1}, {-14, -14}, {76, 76});
    AddImage(mark, art.Sprite("ui/check.png"));
    // Marks are added in loop order, so entry i of avatarMarks belongs to the avatar whose choice
    // has index i. Keep the two in step.
    dialog.avatarMarks.push_back(&mark);
    // Each avatar carries its own index in a component, so the same click wiring serves the whole
    // row.
    auto& choice = avatar.AddComponent<AvatarChoice>();
    choice.dialog = &dialog;
    choice.index = i;
    Wire(button.onClick, choice, &AvatarChoice::Choose);
  }
}

}  // namespace

ProfileOverlay BuildProfileOverlay(engine::Scene& scene, const ArtLibrary& art) {
  ProfileOverlay overlay;
  engine::SceneObject& canvasObject = scene.CreateObject("ProfileCanvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
  canvas.sortingOrder = 20;  // above every screen, the shop included
  engine::UiRect(canvasObject);
  overlay.canvas = &canvasObject;
  // The dialog component lives on the canvas object, outside the window it controls, so hiding the
  // window does not switch the component off.
  auto& dialog = canvasObject.AddComponent<LoginDialog>();
  overlay.dialog = &dialog;

  engine::SceneObject& window = UiFill(canvasObject, "LoginDialog");
  dialog.window = &window;
  // The dim takes every tap, so nothing under the dialog reacts while it is up.
  AddImage(UiFill(window, "Dim"), nullptr, engine::Color::Rgba8(12, 6, 24, 235), true);
  engine::SceneObject& panel = UiChild(window, "Panel", {0.5f, 0.5f}, {0, 80}, {960, 1060});
  AddPanel(art, panel);
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -105}, {900, 120}), "WHO'S PLAYING?", 80, palette::kGold);

  engine::SceneObject& fieldObject = UiChild(panel, "LoginNameField", {0.5f, 1}, {0, -270}, {820, 140});
  auto& field = fieldObject.AddComponent<engine::InputField>();
  field.targetGraphic = &TappablePanel(art, fieldObject, engine::Color::Rgba8(120, 200, 255));
  // One character over the limit, so the hint can say a pasted name is too
  // long while the field stays on one line.
  field.characterLimit = static_cast<int>(Kivo::NativePlugin::kProfileNameMaxLength) + 1;
  // The label starts empty and is 780 wide inside the 820-wide field, which leaves 20 units on
  // either side of the text.
  field.textComponent = &AddLabel(UiChild(fieldObject, "Text", {0.5f, 0.5f}, {0, 0}, {780, 110}), "", 52,
                                  palette::kCream, engine::TextAnchor::MiddleCenter, false);
  dialog.nameField = &field;
  dialog.hint = &AddLabel(UiChild(panel, "Hint", {0.5f, 1}, {0, -385}, {820, 60}), "", 40,
                          engine::Color::Rgba8(255, 120, 100), engine::TextAnchor::MiddleCenter, false);
  AddLabel(UiChild(panel, "AvatarCaption", {0.5f, 1}, {0, -470}, {820, 70}), "Pick your avatar", 48, palette::kCream,
           engine::TextAnchor::MiddleCenter, false);
  // Called once the dialog component exists, because the row fills its list of marks and points
  // each choice back at it.
  BuildAvatarRow(panel, art, dialog);

  // The two buttons mirror each other about the panel's centre: 380 wide at 215 to either side,
  // they leave a gap of 50.
  engine::SceneObject& cancel = UiChild(panel, "LoginCancelButton", {0.5f, 0}, {-215, 140}, {380, 140});
  Wire(AddButton(cancel, art.Sprite("ui/button_red.png"), "CANCEL", 56).onClick, dialog, &LoginDialog::Cancel);
  engine::SceneObject& ok = UiChild(panel, "LoginOkButton", {0.5f, 0}, {215, 140}, {380, 140});
  engine::Button& okButton = AddButton(ok, art.Sprite("ui/button_green.png"), "OK", 64);
  Wire(okButton.onClick, dialog, &LoginDialog::Ok);
  // The dialog keeps the OK button as well as receiving its clicks, so it can reach the button
  // itself.
  dialog.okButton = &okButton;
  // Hidden from the start; the canvas around it stays active.
  window.SetActive(false);

  // Along the top edge, between the home screen's sound and shop buttons:
  // over the coin and best-score plates for a moment, clear of every
  // screen's title and of the buttons that share.
  engine::SceneObject& noteObject = UiChild(canvasObject, "CopiedNote", {0.5f, 1}, {0, -80}, {640, 110});
  AddPanel(art, noteObject, engine::Color::Rgba8(20, 12, 34, 235));
  // On the canvas for the same reason as the dialog: the note's panel is switched off below, and a
  // component on it would go inactive too.
  auto& note = canvasObject.AddComponent<ScreenNote>();
  note.panel = &noteObject;
  note.label = &AddLabel(UiFill(noteObject, "Text"), "", 52, palette::kCream);
  noteObject.SetActive(false);
  overlay.note = &note;
  return overlay;
}

ProfileBadge& AddHomeProfileWidgets(engine::SceneObject& content, const ArtLibrary& art) {
  auto& profile = content.AddComponent<ProfileBadge>();

  // The login button and the profile badge are centred on the same spot, 840 below the top. They
  // are alternatives, so whoever shows one has to hide the other; at the start the button shows.
  engine::SceneObject& login = UiChild(content, "LoginButton", {0.5f, 1}, {0, -840}, {400, 130});
  SocialButton(login, art, "ui/button_orange.png", "LOG IN", 56, &SocialLoginButton::Login);
  profile.loginButton = &login;

  // Once logged in: the avatar and the name, with a small way out; both sit
  // under the title, clear of the bank and best-score plates.
  engine::SceneObject& badge = UiChild(content, "ProfileBadge", {0.5f, 1}, {0, -840}, {560, 150});
  AddPanel(art, badge, palette::kShade);
  for (int i = 0; i < Kivo::NativePlugin::kAvatarCount; ++i) {
    engine::SceneObject& avatar = UiChild(badge, "Avatar" + std::to_string(i), {0, 0.5f}, {75, 0}, {130, 130});
    AddPortrait(avatar, art, i, 130);
    // The avatars are stacked in one place at the badge's left end and all begin hidden, so no
    // more than one should be on at a time. Their order in the list is the avatar number.
    avatar.SetActive(false);
    profile.avatars.push_back(&avatar);
  }
  profile.nameLabel = &AddLabel(UiChild(badge, "PlayerName", {0, 0.5f}, {330, 22}, {380, 70}), "", 48,
                                palette::kCream, engine::TextAnchor::MiddleLeft);
  // Name and way out share the column from 140 to 520, right of the avatar. The name's box ends 13
  // below the badge's middle, exactly where this one begins, so making either taller overlaps
  // them.
  engine::SceneObject& logOut = UiChild(badge, "LogOutButton", {0, 0.5f}, {330, -38}, {380, 50});
  SocialButton(logOut, art, "ui/button_blue.png", "", 0, &SocialLoginButton::LogOut);
  // The pill's face is made transparent so that the button reads as plain text. This relies on
  // AddButton having put an Image on the object, and the caption is added separately because the
  // button was built with an empty one.
  logOut.GetComponent<engine::Image>()->color = engine::Color::Clear();
  AddLabel(UiFill(logOut, "Caption"), "log out", 34, palette::kGold, engine::TextAnchor::MiddleLeft, false);
  badge.SetActive(false);
  profile.badge = &badge;

  AddInviteButton(content, art, "InviteButton", {0.5f, 0}, {0, 230});
  return profile;
}

void AddInviteButton(engine::SceneObject& parent, const ArtLibrary& art, std::string name, engine::Vec2 anchor,
                     engine::Vec2 position) {
  // The name is the caller's because the button appears on more than one screen; the click is the
  // same whichever name it has.
  engine::SceneObject& invite = UiChild(parent, std::move(name), anchor, position, {520, 140});
  SocialButton(invite, art, "ui/button_blue.png", "INVITE FRIENDS", 50, &SocialLoginButton::AppInvite);
}

void AddShareButton(engine::SceneObject& gameOverRoot, const ArtLibrary& art) {
  engine::SceneObject& share = UiChild(gameOverRoot, "ShareButton", {0.5f, 0}, {0, 230}, {520, 150});
  SocialButton(share, art, "ui/button_orange.png", "SHARE", 64, &SocialLoginButton::ShareLink);
}

}  // namespace content
