/*
 * Asks for a name and an avatar and hands the answer to a single callback. That callback is also
 * the open state: Open sets it, Close takes it away, and both Ok and Cancel end in Close. One name
 * check serves the button and hint in Refresh, the Return key in Submit and the decision in Ok, so
 * the three cannot disagree.
 */
#include "services/sdk/login_dialog.h"

#include "engine/core/reflection_json.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "services/sdk/profile_name.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& LoginDialog::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<LoginDialog>("Kivo.NativePlugin.LoginDialog")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Ok", &LoginDialog::Ok)
                                           .Operation("Cancel", &LoginDialog::Cancel);
  return info;
}

const engine::TypeInfo& AvatarChoice::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AvatarChoice>("Kivo.NativePlugin.AvatarChoice")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Choose", &AvatarChoice::Choose)
                                           .Field("index", &AvatarChoice::index);
  return info;
}

void AvatarChoice::Choose() {
  if (LoginDialog* d = dialog.Get()) d->ChooseAvatar(index);
}

void LoginDialog::Open(Decided decided) {
  if (isOpen()) return;
  decided_ = std::move(decided);
  if (engine::SceneObject* w = window.Get()) w->SetActive(true);
  if (engine::InputField* field = nameField.Get()) {
    // Close leaves the listeners attached, so without the removal a second opening would have each
    // of them called twice.
    field->onEndEdit.RemoveListener(this, &LoginDialog::Submit);
    field->onEndEdit.AddListener(this, &LoginDialog::Submit);
    field->onValueChanged.RemoveListener(this, &LoginDialog::NameChanged);
    field->onValueChanged.AddListener(this, &LoginDialog::NameChanged);
    field->SetText("");
    field->ActivateInputField();
  }
  // With at least one marker present, this also ends in Refresh, which sets the button and hint
  // for the emptied field.
  ChooseAvatar(0);
}

void LoginDialog::ChooseAvatar(int index) {
  // The markers set the range: with five of them 0 to 4 are accepted, and any other index leaves
  // the choice as it was.
  if (index < 0 || index >= static_cast<int>(avatarMarks.size())) return;
  avatar_ = index;
  for (size_t i = 0; i < avatarMarks.size(); ++i)
    if (engine::SceneObject* mark = avatarMarks[i].Get()) mark->SetActive(static_cast<int>(i) == index);
  Refresh();
}

void LoginDialog::Ok() {
  if (!isOpen() || !nameField) return;
  const ProfileNameCheck check = CheckProfileName(nameField->text());
  if (!check.ok()) {
    Refresh();
    return;
  }
  // Passes on the name as the check returns it, not the field's raw text.
  Close(ProfileChoice{check.name, avatar_});
}

void LoginDialog::Cancel() {
  if (isOpen()) Close(std::nullopt);
}

void LoginDialog::Submit(std::string typed) {
  // The field may report the end of editing after the dialog has closed, since the listener stays
  // attached.
  if (!isOpen()) return;
  if (CheckProfileName(typed).ok()) {
    Ok();
  } else if (engine::InputField* field = nameField.Get()) {
    field->ActivateInputField();  // Return on an invalid name keeps the player typing
  }
}

void LoginDialog::NameChanged(std::string) { Refresh(); }

void LoginDialog::Close(const std::optional<ProfileChoice>& choice) {
  // The callback is taken out first, so the dialog already counts as closed when the window goes
  // off: a Cancel from OnDisable then finds nothing to answer, and the callback itself may open
  // the dialog again. A moved-from std::function has no specified content, hence the explicit
  // null.
  Decided decided = std::move(decided_);
  decided_ = nullptr;
  if (engine::SceneObject* w = window.Get()) w->SetActive(false);
  if (decided) decided(choice);
}

void LoginDialog::Refresh() {
  // A missing field is treated as an empty name.
  const ProfileNameCheck check = CheckProfileName(nameField ? nameField->text() : std::string());
  if (engine::Button* ok = okButton.Get()) ok->SetInteractable(check.ok());
  if (engine::Text* h = hint.Get()) h->text = check.hint;
}

void LoginDialog::Update() {
  if (!isOpen()) return;
  const engine::Input* input = scene().Service<engine::Input>();
  if (input && input->GetKeyDown(engine::Key::Escape)) {
    Cancel();
    // Leaving here keeps the code below from focusing the field of a dialog just closed.
    return;
  }
  // Typing always goes to the name: a tap on an avatar or beside the field
  // moves the selection away, and the field takes it back.
  const engine::EventSystem* events = scene().Service<engine::EventSystem>();
  if (engine::InputField* field = nameField.Get();
      field && events && events->currentSelectedGameObject() != &field->gameObject())
    field->ActivateInputField();
}

void LoginDialog::OnDisable() { Cancel(); }

}  // namespace Kivo::NativePlugin
