/*
 * Fills one leaderboard row and manages its avatar download and replay button. Awake keeps the
 * sprite and colour the row was built with, and ShowPlaceholder puts them back whenever a new
 * address is set or the row is disabled. setAvatar checks the address first and only then starts
 * Download, whose handle in download_ lets a later call stop it. WatchReplay hands the entry's
 * user id to the scene's viewer and writes the progress or refusal into the note.
 */
#include "services/item_leader_board.h"

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/web_requests.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/replay_viewer.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/social_sdk.h"
#include "services/services_settings.h"

const engine::TypeInfo& ItemLeaderBoard::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ItemLeaderBoard>("ItemLeaderBoard")
                                           .Base(engine::Behaviour::Type())
                                           .Field("allowFileAddresses", &ItemLeaderBoard::allowFileAddresses)
                                           .Operation("WatchReplay", &ItemLeaderBoard::WatchReplay);
  return info;
}

void ItemLeaderBoard::Awake() {
  // This must run before a picture is set: the sprite found here is what ShowPlaceholder restores
  // and what hasAvatar compares against.
  if (engine::Image* image = AvatarImage()) {
    placeholder_ = image->sprite;
    placeholderColor_ = image->color;
  }
}

engine::Image* ItemLeaderBoard::AvatarImage() const {
  const engine::SceneObject* avatar = gameObject().FindChild("avatar");
  const engine::SceneObject* picture = avatar ? avatar->GetChild(0) : nullptr;
  return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void ItemLeaderBoard::ShowPlaceholder() {
  // The running download is stopped before the sprite is reset, otherwise a picture for the
  // previous entry could arrive later and land in a row that now shows somebody else.
  StopRoutine(download_);
  download_ = {};
  if (engine::Image* image = AvatarImage()) {
    image->sprite = placeholder_;
    image->color = placeholderColor_;
  }
}

bool ItemLeaderBoard::hasAvatar() const {
  const engine::Image* image = AvatarImage();
  return image && image->sprite && image->sprite != placeholder_;
}

void ItemLeaderBoard::SetText(const char* child, const std::string& text) {
  if (engine::SceneObject* object = gameObject().FindChild(child))
    if (auto* label = object->GetComponent<engine::Text>()) label->text = text;
}

std::string ItemLeaderBoard::GetText(const char* child) const {
  const engine::SceneObject* object = gameObject().FindChild(child);
  const auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  return label ? label->text : std::string();
}

void ItemLeaderBoard::setAvatar(const std::string& path) {
  ShowPlaceholder();
  if (allowFileAddresses && path.rfind("file://", 0) == 0) {
    if (Kivo::NativePlugin::AvatarIndexOf(path, Kivo::NativePlugin::ServicesSettings::kEmbeddedBackend) < 0) {
      engine::Log::Warning("Leaderboard avatar: not one of the packed avatars, the placeholder stays");
      return;
    }
  } else if (!Kivo::NativePlugin::ParseAbsoluteLink(path)) {
    engine::Log::Warning("Leaderboard avatar: not an http(s) address, the placeholder stays");
    return;
  } else if (pictureOrigin.empty() || Kivo::NativePlugin::LinkOrigin(path) != pictureOrigin) {
    engine::Log::Warning("Leaderboard avatar: not from the game backend, the placeholder stays");
    return;
  }
  if (!scene().Service<engine::WebRequests>()) {
    engine::Log::Error("Leaderboard avatar: no web requests in this scene, the placeholder stays");
    return;
  }
  download_ = StartRoutine(Download(path));
}

// The path is taken by value because the coroutine outlives the call that started it. The web
// request service is used unchecked here, since setAvatar has already made sure it exists.
engine::Routine ItemLeaderBoard::Download(std::string path) {
  auto request = scene().Service<engine::WebRequests>()->GetPicture(path);
  co_await request->Wait();
  download_ = {};
  auto texture = std::dynamic_pointer_cast<engine::Texture>(request->texture());
  if (!request->succeeded() || !texture) {
    engine::Log::Warning("Leaderboard avatar: " +
                         (request->error().empty() ? std::string("no picture") : request->error()) +
                         "; the placeholder stays");
    co_return;
  }
  // The image is looked up again after the wait rather than held across it. White replaces the
  // placeholder's colour so that no tint is left on the picture.
  engine::Image* image = AvatarImage();
  if (!image) co_return;
  image->sprite = engine::Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0, 0}, 100, path);
  image->color = engine::Color::White();
}

void ItemLeaderBoard::WatchReplay() {
  // The lambda copies the note reference instead of capturing the row, so the viewer can call it
  // later without touching this object. An empty line hides the note and logs nothing.
  const auto show = [note = note](const std::string& line, engine::LogLevel level) {
    if (engine::Text* text = note.Get()) {
      text->text = line;
      text->gameObject().SetActive(!line.empty());
    }
    if (!line.empty()) engine::Log::Write(level, "Replay: " + line);
  };
  // Why the replay cannot be watched, or nothing once it plays.
  const auto outcome = [show](const std::string& refusal) { show(refusal, engine::LogLevel::Warning); };
  ReplayViewer* viewer = scene().Service<ReplayViewer>();
  if (!viewer) return outcome("Replays are shown in the game's window");
  if (userId.empty()) return outcome("This entry has no replay");
  show("Downloading the replay...", engine::LogLevel::Info);
  viewer->Watch(userId, outcome);
}
