// The player's social profile shown small on the home screen: once someone
// is logged in and the profile has been fetched, the name and the avatar
// replace the login button; otherwise the login button shows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Text;
}

class ProfileBadge : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::SceneObject> loginButton;
  engine::Ref<engine::SceneObject> badge;
  engine::Ref<engine::Text> nameLabel;
  /// One picture per avatar; only the profile's is switched on.
  std::vector<engine::Ref<engine::SceneObject>> avatars;
  /// The game backend, which decides the avatars' addresses.
  std::string backend = "embedded";

 protected:
  void Update() override;

 private:
  std::string shownImage_;
};
