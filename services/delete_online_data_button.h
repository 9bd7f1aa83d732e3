// "Delete my online data": a confirmation dialog behind a settings row that
// deletes the logged-in player's account from the game backend, with
// everything the leaderboard keeps of it, and then logs the player out on
// this machine (the social profile is forgotten, so the next login makes a
// fresh account). Operations for the buttons: Ask opens the dialog, Confirm
// deletes, Cancel closes it. The dialog's text says what happens, and why
// when it could not be done.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "services/button_register.h"

class DeleteOnlineDataButton : public Kivo::ButtonRegister {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_question =
      "Delete everything the leaderboard keeps about you? This cannot be undone.";
  static constexpr const char* const_deleting = "Deleting...";
  static constexpr const char* const_notLoggedIn = "Log in first: the leaderboard knows you only once you are.";
  static constexpr const char* const_failed = "Your online data could not be deleted. Try again later.";

  engine::Ref<engine::SceneObject> dialog;
  engine::Ref<engine::Text> message;

  void ButtonCall(const std::string& nameMethod) override;

  void Ask();
  void Confirm();
  void Cancel();

 private:
  void Say(const char* text);
  bool busy_ = false;  // a deletion is under way: a second tap sends nothing
};
