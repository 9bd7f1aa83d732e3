/*
 * Ties a popup's animation to a backdrop that is made once and kept. Switching the object on runs
 * both through OnEnable; Close starts the closing animation and the fade, then leaves CloseRoutine
 * to switch the two objects off. MakePanel sets the panel and image references together: fades go
 * through image, switching on and off through panel.
 */
#include "screens/ui_kit/popup.h"

#include "engine/anim/animator.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/ui_kit/solid_color_image.h"

namespace Kivo::UI {

const engine::TypeInfo& Popup::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Popup>("Kivo.UI.Popup")
                                           .Base(engine::Behaviour::Type())
                                           .Field("speedCrossFade", &Popup::speedCrossFade)
                                           .Operation("Open", &Popup::Open)
                                           .Operation("AddPanel", &Popup::AddPanel)
                                           .Operation("Close", &Popup::Close)
                                           .Operation("RemoveBackground", &Popup::RemoveBackground);
  return info;
}

void Popup::Awake() {
  // Only the topmost ancestor is asked for a canvas. If it has none, canvas stays null and
  // MakePanel leaves the backdrop at the size it was created with.
  engine::SceneObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  canvas = root->GetComponent<engine::Canvas>();
}

void Popup::OnEnable() {
  PlayOpen();
  AddPanel();
}

void Popup::PlayOpen() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator || !animator->runtimeAnimatorController) return;
  if (animator->runtimeAnimatorController->FindState("Open")) animator->Play("Open");
}

void Popup::Open() { AddPanel(); }

void Popup::AddPanel() {
  if (!panel) MakePanel();
  else panel->SetActive(true);
  // Starting from 0 makes a reused backdrop fade in afresh, whatever alpha the last fade left on
  // it.
  image->SetRenderedAlpha(0);
  image->CrossFadeAlpha(1, speedCrossFade, true);
}

// The backdrop is a sibling of the popup, not a child, so that it can draw behind it. It therefore
// does not go off with the popup, and CloseRoutine has to switch it off separately.
void Popup::MakePanel() {
  engine::SceneObject* parent = gameObject().parent();
  engine::SceneObject& made = scene().CreateObject(const_namePanel + gameObject().name(), parent);
  engine::Image& backdropImage = made.AddComponent<engine::Image>();
  FillWithSolidColor(backdropImage, panelColor);
  made.transform().SetLocalScale({1, 1, 1});
  engine::RectTransform& rect = engine::UiRect(made);
  if (canvas) rect.SetSize(engine::UiRect(canvas->gameObject()).size());
  // Directly before the popup among its siblings, so it draws behind it.
  made.SetSiblingIndex(gameObject().GetSiblingIndex());
  panel = &made;
  image = &backdropImage;
}

void Popup::RemoveBackground() {
  if (image) image->CrossFadeAlpha(0, const_fadeOutSeconds, false);
}

void Popup::Close() {
  // When the animator is in another state no closing animation plays, but the fade and the
  // switching off still go ahead.
  if (auto* animator = gameObject().GetComponent<engine::Animator>())
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Open")) animator->Play("Close");
  RemoveBackground();
  StartRoutine(CloseRoutine());
}

engine::Routine Popup::CloseRoutine() {
  // The real-time fade replaces the scaled one, so the backdrop clears even
  // while the game is paused; switching off waits for time to run.
  if (image) image->CrossFadeAlpha(0, const_fadeOutSeconds, true);
  co_await engine::Seconds(const_closeDelay);
  // Held in a local so that the last step needs nothing from the popup once that is switched off.
  engine::Ref<engine::SceneObject> backdropToHide = panel;
  gameObject().SetActive(false);
  if (backdropToHide) backdropToHide->SetActive(false);
}

}  // namespace Kivo::UI
