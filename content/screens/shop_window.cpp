/*
 * Keeps the shop hidden from Start until Open is called: Start switches off the popup's backdrop
 * and then the window's own object, and Open, also callable by name through the reflected type,
 * only switches the object back on.
 */
#include "content/screens/shop_window.h"

#include "engine/io/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "screens/ui_kit/popup.h"

namespace content {

const engine::TypeInfo& ShopWindow::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ShopWindow>("content.ShopWindow")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Open", &ShopWindow::Open);
  return info;
}

void ShopWindow::Open() { gameObject().SetActive(true); }

void ShopWindow::Start() {
  // Without a popup or a backdrop this step is skipped and the window still hides.
  if (auto* popup = gameObject().GetComponent<Kivo::UI::Popup>())
    if (engine::SceneObject* backdrop = popup->backdrop()) backdrop->SetActive(false);
  gameObject().SetActive(false);
  // The previews' pictures, loaded as the entries woke, go until the shop opens.
  if (auto* resources = scene().Service<engine::Resources>()) resources->UnloadUnusedAssets();
}

}  // namespace content
