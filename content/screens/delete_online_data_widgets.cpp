/*
 * Builds a button over the given row and a confirmation dialog over the given layer, both served
 * by one DeleteOnlineDataButton component on the row's button object. The row's click is wired to
 * Ask, the dialog's two buttons to Confirm and Cancel, each through a relay that holds the
 * operation's name. The component receives the message label and the dialog, and the caller gets
 * the component back.
 */
#include "content/screens/delete_online_data_widgets.h"

#include "content/art_library.h"
#include "content/button_call.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/delete_online_data_button.h"

namespace content {
namespace {

/// Makes a click on `object`'s button call `operation` of `target`.
void CallOnClick(engine::Button& button, engine::SceneObject& object, DeleteOnlineDataButton& target,
                 void (DeleteOnlineDataButton::*operation)()) {
  // Each button gets a relay of its own, on its own object, because a relay holds a single target
  // and a single method name.
  auto& relay = object.AddComponent<ButtonCallArgument>();
  relay.target = &target;
  relay.nameMethod = target.GetType().OperationName(operation);
  Wire(button.onClick, relay, &ButtonCallArgument::Call);
}

}  // namespace

DeleteOnlineDataButton& AddDeleteOnlineDataRow(engine::SceneObject& row, engine::SceneObject& dialogLayer,
                                               const ArtLibrary& art) {
  engine::SceneObject& object = UiFill(row, "DeleteOnlineDataButton");
  engine::Button& open = AddButton(object, art.Sprite("ui/button_blue.png"), "", 0);
  // The button keeps its image but draws it fully transparent, so the row shows just the gold
  // caption. AddButton has to run first, since it puts the Image there.
  object.GetComponent<engine::Image>()->color = engine::Color::Clear();
  AddLabel(UiFill(object, "Caption"), "Delete my online data", 34, palette::kGold);
  auto& target = object.AddComponent<DeleteOnlineDataButton>();
  CallOnClick(open, object, target, &DeleteOnlineDataButton::Ask);

  // A shade over everything takes the taps the dialog does not.
  engine::SceneObject& dialog = UiFill(dialogLayer, "DeleteOnlineDataDialog");
  AddImage(dialog, nullptr, engine::Color::Rgba8(20, 12, 34, 200), true);
  engine::SceneObject& window = UiChild(dialog, "Window", {0.5f, 0.5f}, {0, 0}, {860, 520});
  AddPanel(art, window, palette::kPlate);
  target.message = &AddLabel(UiChild(window, "Message", {0.5f, 1}, {0, -170}, {760, 260}),
                             DeleteOnlineDataButton::const_question, 46, palette::kCream);
  // Centred at -190 and 330 wide, this button spans -355 to -25 and CANCEL spans 25 to 355, which
  // leaves 50 units between them inside the 860 wide window.
  engine::SceneObject& confirm = UiChild(window, "DeleteOnlineDataConfirmButton", {0.5f, 0}, {-190, 110}, {330, 130});
  CallOnClick(AddButton(confirm, art.Sprite("ui/button_orange.png"), "DELETE", 52), confirm, target,
              &DeleteOnlineDataButton::Confirm);
  engine::SceneObject& cancel = UiChild(window, "DeleteOnlineDataCancelButton", {0.5f, 0}, {190, 110}, {330, 130});
  CallOnClick(AddButton(cancel, art.Sprite("ui/button_blue.png"), "CANCEL", 52), cancel, target,
              &DeleteOnlineDataButton::Cancel);
  // Switched off once its window and buttons are in place; the pointer stored next is the
  // component's way back to it.
  dialog.SetActive(false);
  target.dialog = &dialog;
  return target;
}

}  // namespace content
