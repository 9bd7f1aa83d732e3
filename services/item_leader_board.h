// One row of the online leaderboard panel: its "rank", "name" and "score"
// texts and the avatar picture (the UI image on the first child of its
// "avatar" child). The row downloads the avatar from the entry's address;
// until the picture arrives, and when the download fails, the row shows the
// neutral placeholder it was built with. A row that is switched off drops
// its picture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

class ItemLeaderBoard : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Whether file: addresses may be read: the embedded backend lists the
  /// packed avatars of this machine, and only those are read.
  bool allowFileAddresses = false;
  /// The game backend's origin ("http://host:port"): a remote backend's
  /// addresses come from other players, so only pictures from the backend
  /// itself are fetched, never one elsewhere (inside the player's network,
  /// say). Empty: no http(s) picture is fetched.
  std::string pictureOrigin;
  /// The entry's player, whose replay the row's watch button asks for.
  std::string userId;
  /// Where the row says why a replay cannot be watched (set by the scene).
  engine::Ref<engine::Text> note;

  /// Asks the scene's ReplayViewer to download and show this entry's replay;
  /// a refusal or a failed download is shown in `note`.
  void WatchReplay();

  /// Starts the avatar download from `path`; the placeholder shows meanwhile.
  void setAvatar(const std::string& path);

  void SetText(const char* child, const std::string& text);
  /// The text of child `child` ("rank", "name", "score"), "" without one.
  std::string GetText(const char* child) const;
  /// Whether a downloaded picture shows (not the placeholder).
  bool hasAvatar() const;

 protected:
  void Awake() override;
  void OnDisable() override { ShowPlaceholder(); }

 private:
  engine::Image* AvatarImage() const;
  void ShowPlaceholder();
  engine::Routine Download(std::string path);

  std::shared_ptr<engine::Sprite> placeholder_;
  engine::Color placeholderColor_ = engine::Color::White();
  engine::RoutineHandle download_;
};
