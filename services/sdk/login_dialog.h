// The local profile provider's login dialog, over whatever screen is up: a
// name field (focused when the dialog opens), a row of avatars with the
// chosen one marked, OK and Cancel. OK stays disabled, with a short hint,
// until the name is valid; Return in the field is OK, Escape is Cancel, and
// a dialog switched off or destroyed while open counts as Cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Kivo::NativePlugin {

struct ProfileChoice {
  std::string name;
  int avatar = 0;
};

class LoginDialog : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  using Decided = std::function<void(const std::optional<ProfileChoice>&)>;

  /// The dialog's visuals, switched on while it is open.
  engine::Ref<engine::SceneObject> window;
  engine::Ref<engine::InputField> nameField;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Text> hint;
  /// The marker of each avatar, shown on the chosen one.
  std::vector<engine::Ref<engine::SceneObject>> avatarMarks;

  /// Opens the dialog; `decided` is called once, with the choice or with
  /// nothing when the player cancels. Opening it again while open keeps the
  /// first `decided`.
  void Open(Decided decided);
  bool isOpen() const { return static_cast<bool>(decided_); }
  int chosenAvatar() const { return avatar_; }

  void ChooseAvatar(int index);
  /// OK: decides with the typed name when it is valid.
  void Ok();
  void Cancel();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Submit(std::string typed);
  void NameChanged(std::string typed);
  void Close(const std::optional<ProfileChoice>& choice);
  void Refresh();

  Decided decided_;
  int avatar_ = 0;
};

/// One avatar of the dialog's row: its click chooses it.
class AvatarChoice : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<LoginDialog> dialog;
  int index = 0;

  void Choose();
};

}  // namespace Kivo::NativePlugin
