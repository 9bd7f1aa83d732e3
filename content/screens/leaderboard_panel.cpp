#include "content/screens/leaderboard_panel.h"

#include <string>

#include "content/art_library.h"
#include "content/button_call.h"
#include "content/screens/profile_widgets.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "screens/ui_kit/popup.h"
#include "services/item_leader_board.h"
#include "services/my_leader_board.h"
#include "services/sdk/social_sdk.h"
#include "services/service_button.h"
#include "services/services_settings.h"

namespace content {
namespace {

// The height is the step less the gap, so rows placed one step apart leave exactly the gap between
// them.
constexpr float kRowWidth = 860, kRowHeight = MyLeaderBoard::const_rowStep - MyLeaderBoard::const_rowGap;
constexpr engine::Color kPlaceholder = engine::Color::Rgba8(92, 70, 130);
constexpr engine::Color kRowPlate = engine::Color::Rgba8(58, 42, 96), kOwnRowPlate = engine::Color::Rgba8(120, 78, 24);

/// One row: a plate with the rank, the avatar (its placeholder until the
/// picture arrives), the name, the score and the button that watches the
/// entry's replay (`watchName`).
ItemLeaderBoard& BuildRow(engine::SceneObject& parent, const ArtLibrary& art, std::string name, std::string watchName,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Color plate, const std::string& backend) {
  engine::SceneObject& row = UiChild(parent, std::move(name), anchor, position, {kRowWidth, kRowHeight});
  AddImage(row, art.Sprite("ui/row.png"), plate);
  // Every text stays on one line in its box, shrunk and then cut to fit:
  // the entries come from the backend, which may send any length.
  auto fitted = [](engine::Text& label, int minimumFontSize) {
    label.fitOneLine = true;
    label.minimumFontSize = minimumFontSize;
  };
  fitted(AddLabel(UiChild(row, "rank", {0, 0.5f}, {55, 0}, {90, 70}), "", 44, palette::kGold), 28);
  engine::SceneObject& avatar = UiChild(row, "avatar", {0, 0.5f}, {145, 0}, {68, 68});
  AddImage(UiFill(avatar, "picture"), nullptr, kPlaceholder);
  fitted(AddLabel(UiChild(row, "name", {0, 0.5f}, {385, 0}, {360, 80}), "", 36, palette::kCream,
                  engine::TextAnchor::MiddleLeft, false),
         24);
  fitted(AddLabel(UiChild(row, "score", {1, 0.5f}, {-190, 0}, {200, 70}), "", 44, palette::kCream,
                  engine::TextAnchor::MiddleRight),
         28);
  auto& item = row.AddComponent<ItemLeaderBoard>();
  item.allowFileAddresses = backend == Kivo::NativePlugin::ServicesSettings::kEmbeddedBackend;
  item.pictureOrigin = Kivo::NativePlugin::LinkOrigin(backend);
  engine::SceneObject& watch = UiChild(row, std::move(watchName), {1, 0.5f}, {-45, 0}, {76, 76});
  Wire(AddButton(watch, art.Sprite("ui/icon_watch.png"), "").onClick, item, &ItemLeaderBoard::WatchReplay);
  return item;
}

}  // namespace

engine::SceneObject& BuildLeaderboardPanel(engine::Scene& scene, const ArtLibrary& art, MyLeaderBoard& board,
                                           const std::string& backend) {
  engine::SceneObject& canvasObject = scene.CreateObject("LeaderboardCanvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
  canvas.sortingOrder = 15;  // over the screens and the shop, under the login dialog
  engine::UiRect(canvasObject);

  engine::SceneObject& panel = UiChild(canvasObject, "LeaderboardPanel", {0.5f, 0.5f}, {0, 0}, {960, 1540});
  // The panel takes every tap, so nothing under it reacts while it is up.
  AddImage(panel, nullptr, engine::Color::Clear(), true);
  AddPanel(art, panel);
  panel.AddComponent<Kivo::UI::Popup>();
  AddPopupAnimator(panel, "");
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -100}, {900, 120}), "TOP PLAYERS", 80, palette::kGold);

  // Ten rows fit the area; it scrolls should a list ever be longer.
  engine::SceneObject& area = UiChild(panel, "Rows", {0.5f, 1}, {0, -680}, {kRowWidth, 980});
  // Stretched across the area: the panel sizes only its height.
  engine::SceneObject& content = UiChild(area, "Content", {0.5f, 1}, {0, 0}, {0, 0});
  engine::RectTransform& contentRect = engine::UiRect(content);
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  AddImage(area, nullptr, engine::Color::Clear(), true);  // the area takes the drags
  area.AddComponent<engine::ScrollRect>().content = &contentRect;
  for (int i = 0; i < MyLeaderBoard::const_entryCount; ++i) {
    const float y = -kRowHeight / 2 - MyLeaderBoard::const_rowStep * static_cast<float>(i);
    ItemLeaderBoard& row =
        BuildRow(content, art, "Row" + std::to_string(i + 1), "WatchReplay" + std::to_string(i + 1), {0.5f, 1},
                 {0, y}, kRowPlate, backend);
    row.gameObject().SetActive(false);
    board.otherPlayers.push_back(&row);
  }
  board.content = &contentRect;

  engine::SceneObject& notFound = UiChild(panel, "NoScores", {0.5f, 1}, {0, -600}, {860, 120});
  AddLabel(notFound, "No scores yet", 56, palette::kCream);
  notFound.SetActive(false);
  board.notfound = &notFound;
  // A board that lists only the player says so, with a way to bring friends.
  engine::SceneObject& alone = UiChild(panel, "AlonePanel", {0.5f, 1}, {0, -620}, {860, 420});
  AddLabel(UiChild(alone, "AloneTitle", {0.5f, 1}, {0, -50}, {860, 100}), "Only you so far", 60, palette::kGold);
  AddLabel(UiChild(alone, "AloneText", {0.5f, 1}, {0, -150}, {860, 80}), "Invite friends to beat your score", 40,
           palette::kCream);
  AddInviteButton(alone, art, "LeaderboardInviteButton", {0.5f, 0}, {0, 90});
  alone.SetActive(false);
  board.alone = &alone;
  engine::SceneObject& connecting = UiChild(panel, "Connecting", {0.5f, 1}, {0, -600}, {860, 120});
  AddLabel(connecting, "Connecting...", 56, palette::kCream);
  connecting.SetActive(false);
  board.connecting = &connecting;
  // What went wrong is in the log; the player learns that the board cannot
  // be had, and RETRY asks again as the leaderboard button does (logging in
  // first when the login is what failed).
  engine::SceneObject& unreachable = UiChild(panel, "Unreachable", {0.5f, 1}, {0, -640}, {860, 300});
  AddLabel(UiChild(unreachable, "Message", {0.5f, 1}, {0, -60}, {860, 120}), "Can't reach the leaderboard", 52,
           palette::kCream);
  engine::SceneObject& retry = UiChild(unreachable, "LeaderboardRetryButton", {0.5f, 0}, {0, 70}, {420, 140});
  auto& retryService = retry.AddComponent<Kivo::ServiceButton>();
  WireButtonCall(AddButton(retry, art.Sprite("ui/button_green.png"), "RETRY", 60).onClick, retryService,
                 &Kivo::ServiceButton::ShowLeaderBoard);
  unreachable.SetActive(false);
  board.unreachable = &unreachable;

  // The player's standing, in the gap between the rows and the player's own row.
  engine::SceneObject& standing = UiChild(panel, "Standing", {0.5f, 1}, {0, -1193}, {860, 46});
  engine::Text& standingText = AddLabel(standing, "", 36, palette::kGold);
  standingText.fitOneLine = true;
  standing.SetActive(false);
  board.standing = &standingText;

  ItemLeaderBoard& me =
      BuildRow(panel, art, "MeRow", "WatchMyReplay", {0.5f, 1}, {0, -1255}, kOwnRowPlate, backend);
  me.SetText("name", "YOU");
  me.gameObject().FindChild("name")->GetComponent<engine::Text>()->color = palette::kGold;
  me.gameObject().SetActive(false);
  board.me = &me;

  // Why a replay cannot be watched, between the player's row and CLOSE.
  engine::SceneObject& note = UiChild(panel, "ReplayNote", {0.5f, 0}, {0, 230}, {900, 60});
  engine::Text& noteText = AddLabel(note, "", 30, palette::kCream);
  note.SetActive(false);
  for (const auto& row : board.otherPlayers) row->note = &noteText;
  me.note = &noteText;

  engine::SceneObject& close = UiChild(panel, "LeaderboardCloseButton", {0.5f, 0}, {0, 125}, {420, 140});
  Wire(AddButton(close, art.Sprite("ui/button_red.png"), "CLOSE", 60).onClick, board, &MyLeaderBoard::hide);

  panel.SetActive(false);
  board.leaderBoardPanel = &panel;
  return canvasObject;
}

void AddLeaderboardButton(engine::SceneObject& parent, const ArtLibrary& art, engine::Vec2 anchor,
                          engine::Vec2 position) {
  engine::SceneObject& object = UiChild(parent, "LeaderboardButton", anchor, position, {160, 160});
  engine::Button& button = AddButton(object, art.Sprite("ui/icon_leaderboard.png"), "");
  AddLabel(UiChild(object, "Caption", {0.5f, 0}, {0, -34}, {300, 50}), "RANKS", 30, palette::kCream);
  auto& service = object.AddComponent<Kivo::ServiceButton>();
  WireButtonCall(button.onClick, service, &Kivo::ServiceButton::ShowLeaderBoard);
}

}  // namespace content
