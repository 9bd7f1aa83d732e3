#include <filesystem>
#include <type_traits>

#include "content/art_library.h"
#include "content/hero_frames.h"
#include "content/screens/margin_art.h"
#include "content/screens/screens.h"
#include "content/screens/shop_entry_look.h"
#include "content/screens/shop_window.h"
#include "content/screens/ui_kit.h"
#include "content/screens/wide_arrangement.h"
#include "content/tuning.h"
#include "content/world_kit.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/player/avatar_character.h"
#include "screens/load_sprite_active.h"
#include "screens/ui_kit/popup.h"
#include "shop/character_shop.h"
#include "shop/place_shop.h"
#include "shop/setting_item_shop.h"
#include "shop/shop_manager.h"

namespace content {

namespace {


constexpr float kRowHeight = 250;
constexpr float kRowStep = 270;
constexpr float kTabX = 170;  // the tabs' centres either side of the middle
/// The rows' two colours, from the panels' purple.
constexpr engine::Color kRowEven = engine::Color::Rgba8(86, 64, 132);
constexpr engine::Color kRowOdd = engine::Color::Rgba8(66, 48, 106);
/// Opaque, so that the row a notice covers does not show through.
constexpr engine::Color kNoticePlate = engine::Color::Rgba8(24, 14, 40);

/// The parts every entry has: the row (its picture tinted by the list's
/// colours, its button choosing or buying the item), the labels, the price
/// button and the "in use" marker; `item` is the entry's shop component.
template <class Item>
Item& BuildEntry(engine::SceneObject& list, const ArtLibrary& art, const DataShop& data, const std::string& name,
                 const std::string& buyName, ShopNotice& notice) {
  const float y = -kRowHeight / 2 - kRowStep * static_cast<float>(list.childCount());
  engine::SceneObject& row = UiSpan(list, name, 1, y, kRowHeight, 0, 0);
  engine::Button& choose = AddButton(row, art.Sprite("ui/row.png"), "");
  auto& item = row.AddComponent<Item>();
  item.buttonActive = &choose;
  // One line, clear of the price button and of the "in use" tick (both from
  // 245 before the row's right edge); the texts widen with the row.
  engine::Text& nameLabel = AddLabel(UiSpan(row, "Name", 0.5f, 48, 80, 250, 260), data.name, 46,
                                     palette::kCream, engine::TextAnchor::MiddleLeft);
  nameLabel.fitOneLine = true;
  nameLabel.minimumFontSize = 34;
  if constexpr (std::is_same_v<Item, CharacterShop>) {
    item.dataCharacter = data;
    item.nameCharacter = &nameLabel;
  } else {
    item.data = data;
    item.nameProduct = &nameLabel;
  }
  item.description = &AddLabel(UiSpan(row, "Description", 0.5f, -42, 90, 250, 250), data.description, 32,
                               palette::kCream, engine::TextAnchor::MiddleLeft, false);

  // The price button, and the "use" and "in use" marks in its place: at the
  // row's right end, widening leftwards on a screen on its side, where their
  // texts are grown.
  const auto slot = [&row](std::string slotName) -> engine::SceneObject& {
    engine::SceneObject& object = UiChild(row, std::move(slotName), {1, 0.5f}, {-15, 0}, {230, 110});
    engine::UiRect(object).pivot = {1, 0.5f};
    object.AddComponent<WideArrangement>().wideWidth = 330;
    return object;
  };
  engine::SceneObject& buy = slot(buyName);
  engine::Button& buyButton = AddButton(buy, art.Sprite("ui/button_orange.png"), "");
  engine::Image* buyFace = buy.GetComponent<engine::Image>();
  AddImage(UiChild(buy, "Coin", {0, 0.5f}, {48, 4}, {60, 60}), art.Sprite("ui/coin.png"));
  // The digits start clear of the coin's right edge (at 78).
  item.coinText = &AddLabel(UiChild(buy, "Price", {0, 0.5f}, {152, 4}, {130, 80}), std::to_string(data.coin), 44,
                            engine::Color::White(), engine::TextAnchor::MiddleLeft);
  item.buy = &buy;
  auto& look = row.AddComponent<ShopEntryLook>();
  look.item = &item;
  look.priceFace = buyFace;
  look.priceText = item.coinText;
  look.notice = &notice;
  engine::SceneObject& use = slot("Use");
  AddImage(use, art.Sprite("ui/button_green.png"));
  AddLabel(UiFill(use, "Caption"), "USE", 44, engine::Color::White());
  use.SetActive(false);
  look.useLabel = &use;

  engine::SceneObject& inUse = slot("InUse");
  AddImage(UiChild(inUse, "Check", {0, 0.5f}, {40, 0}, {80, 80}), art.Sprite("ui/check.png"));
  AddLabel(UiSpan(inUse, "Caption", 0.5f, 0, 80, 70, 10), "IN USE", 36, palette::kGold);
  inUse.SetActive(false);
  item.active = &inUse;

  // Both the row and its price button choose the item, or buy it; the look
  // hears the tap before and after, to tell what happened.
  for (engine::Button* button : {&choose, &buyButton}) {
    Wire(button->onClick, look, &ShopEntryLook::BeforeTap);
    if constexpr (std::is_same_v<Item, CharacterShop>)
      Wire(button->onClick, item, &CharacterShop::BuyCharacter);
    else
      Wire(button->onClick, item, &PlaceShop::Buy);
    Wire(button->onClick, look, &ShopEntryLook::AfterTap);
  }
  return item;
}

/// A hero's running preview: one image per frame under "Frames", filled by
/// the preview's sprite loader, and an animator with the triggers "idle"
/// and "run" that the entry fires when it stops or starts being the chosen one.
AvatarCharacter& BuildAvatar(engine::SceneObject& row, const HeroArt& look) {
  engine::SceneObject& avatar = UiChild(row, "Avatar", {0, 0.5f}, {135, 6}, {230, 230});
  engine::SceneObject& frames = UiFill(avatar, "Frames");
  auto& loader = avatar.AddComponent<LoadSpriteActive>();
  loader.path = look.folder;
  const std::vector<std::string> pictures = PictureNames(look);
  for (const std::string& picture : pictures) {
    engine::SceneObject& frame = UiFill(frames, picture);
    loader.images.push_back(&AddImage(frame, nullptr));
    frame.SetActive(picture == IdlePicture(look));
  }
  auto& animator = avatar.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = TriggeredStates({{"idle", FrameClip("idle", look.sit, pictures, "Frames", false)},
                                                        {"run", FrameClip("run", look.run, pictures, "Frames", true)}});
  animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
  auto& preview = avatar.AddComponent<AvatarCharacter>();
  preview.anima = &animator;
  return preview;
}

/// A place's preview: its small picture, loaded while the list shows.
void BuildPlacePreview(engine::SceneObject& row, const PlaceArt& place) {
  engine::SceneObject& preview = UiChild(row, "Preview", {0, 0.5f}, {135, 0}, {172, 230});
  auto& loader = preview.AddComponent<LoadSpriteActive>();
  const std::filesystem::path thumbnail(place.thumbnail);
  loader.path = thumbnail.parent_path().generic_string();
  engine::SceneObject& sky = UiFill(preview, thumbnail.stem().string());
  engine::Image& image = AddImage(sky, nullptr);
  image.preserveAspect = true;
  loader.images.push_back(&image);
}

/// A tab's list, under the tab row; its gold bar marks its tab while it shows.
engine::SceneObject& BuildTabPanel(engine::SceneObject& window, const char* name, float tabX,
                                   size_t rows) {
  const float height = kRowStep * static_cast<float>(rows);
  engine::SceneObject& panel = UiSpan(window, name, 1, -440 - height / 2, height, 40, 40);
  AddImage(UiChild(panel, "Marker", {0.5f, 1}, {tabX, 24}, {260, 12}), nullptr, palette::kGold);
  engine::SceneObject& list = UiFill(panel, "List");
  auto& colours = list.AddComponent<SettingItemShop>();
  colours.color1 = kRowEven;
  colours.color2 = kRowOdd;
  return list;
}

/// The popup after a character has been bought, with the new hero's
/// picture (set by the entry that bought it).
engine::SceneObject& BuildBoughtPopup(engine::SceneObject& root, const ArtLibrary& art, engine::Image*& picture) {
  engine::SceneObject& popup = UiFill(root, "BoughtPopup");
  engine::SceneObject& window = UiChild(popup, "Window", {0.5f, 0.5f}, {0, 0}, {780, 820});
  AddPanel(art, window);
  AddLabel(UiChild(window, "Title", {0.5f, 1}, {0, -110}, {700, 120}), "NEW HERO!", 84, palette::kGold);
  picture = &AddImage(UiChild(window, "Hero", {0.5f, 1}, {0, -340}, {260, 260}), nullptr);
  picture->preserveAspect = true;
  AddLabel(UiChild(window, "Text", {0.5f, 1}, {0, -530}, {680, 110}), "Your new hero runs\nin the next game.", 42,
           palette::kCream, engine::TextAnchor::MiddleCenter, false);
  auto& bought = popup.AddComponent<Kivo::UI::Popup>();
  AddPopupAnimator(popup, "Window");
  engine::SceneObject& ok = UiChild(window, "PopupOkButton", {0.5f, 0}, {0, 110}, {360, 130});
  Wire(AddButton(ok, art.Sprite("ui/button_green.png"), "GREAT", 56).onClick, bought, &Kivo::UI::Popup::Close);
  popup.SetActive(false);
  return popup;
}

}  // namespace

ShopScreen BuildShopScreen(engine::SceneObject& canvas, const ArtLibrary& art, const ShopTuning& shop) {
  ShopScreen screen;
  engine::SceneObject& root = UiFill(canvas, "ShopScreen");
  screen.root = &root;
  screen.window = &root.AddComponent<ShopWindow>();
  auto& popup = root.AddComponent<Kivo::UI::Popup>();
  AddPopupAnimator(root, "Window");

  BuildMarginArt(root, art);
  engine::SceneObject& window = UiChild(root, "Window", {0.5f, 0.5f}, {0, 0}, {980, 1600});
  // On its side, wide enough for each description on one line beside its price.
  window.AddComponent<WideArrangement>().wideWidth = 2000;
  AddPanel(art, window);
  AddLabel(UiChild(window, "Title", {0.5f, 1}, {0, -100}, {600, 120}), "SHOP", 92, palette::kGold);
  engine::SceneObject& close = UiChild(window, "ShopCloseButton", {1, 1}, {-80, -80}, {140, 140});
  Wire(AddButton(close, art.Sprite("ui/icon_close.png"), "").onClick, popup, &Kivo::UI::Popup::Close);

  engine::SceneObject& bank = UiChild(window, "Coins", {0, 1}, {200, -100}, {300, 100});
  AddPanel(art, bank, palette::kShade);
  AddImage(UiChild(bank, "Icon", {0, 0.5f}, {55, 0}, {76, 76}), art.Sprite("ui/coin.png"));
  screen.coins = &AddLabel(UiChild(bank, "Total", {0, 0.5f}, {185, 0}, {180, 84}), "0", 48, palette::kGold,
                           engine::TextAnchor::MiddleLeft);

  engine::Button& charactersTab = AddButton(UiChild(window, "CharactersTab", {0.5f, 1}, {-kTabX, -330}, {320, 120}),
                                            art.Sprite("ui/tab.png"), "HEROES", 50);
  engine::Button& placesTab = AddButton(UiChild(window, "PlacesTab", {0.5f, 1}, {kTabX, -330}, {320, 120}),
                                        art.Sprite("ui/tab.png"), "PLACES", 50);

  const size_t heroes = std::min(art.heroes().size(), shop.characters.size());
  engine::SceneObject& characters = BuildTabPanel(window, "CharactersPanel", -kTabX, heroes);
  const size_t places = std::min(art.places().size(), shop.places.size());
  engine::SceneObject& placeList = BuildTabPanel(window, "PlacesPanel", kTabX, places);
  engine::Image* boughtPicture = nullptr;
  engine::SceneObject& bought = BuildBoughtPopup(root, art, boughtPicture);
  // Between the title and the tabs, clear of the lists, over the row there.
  engine::SceneObject& noticeObject = UiSpan(window, "Notice", 1, -218, 110, 40, 40);
  auto& notice = noticeObject.AddComponent<ShopNotice>();
  engine::SceneObject& plate = UiFill(noticeObject, "Plate");
  AddPanel(art, plate, kNoticePlate);
  notice.plate = &plate;
  notice.label = &AddLabel(UiFill(plate, "Text"), "", 40, palette::kGold);
  plate.SetActive(false);
  for (size_t i = 0; i < heroes; ++i) {
    const std::string n = std::to_string(i);
    auto& entry =
        BuildEntry<CharacterShop>(characters, art, shop.characters[i], "Character" + n, "BuyCharacter" + n, notice);
    entry.avataCharacter = &BuildAvatar(entry.gameObject(), art.heroes()[i]);
    entry.popupSave = &bought;
    auto* look = entry.gameObject().GetComponent<ShopEntryLook>();
    look->boughtPicture = boughtPicture;
    const HeroArt& hero = art.heroes()[i];
    if (!hero.sit.frames.empty()) look->picture = art.Sprite(hero.sit.frames.back());
  }
  for (size_t i = 0; i < places; ++i) {
    const std::string n = std::to_string(i);
    auto& entry = BuildEntry<PlaceShop>(placeList, art, shop.places[i], "Place" + n, "BuyPlace" + n, notice);
    BuildPlacePreview(entry.gameObject(), art.places()[i]);
  }

  // Made after the lists, so that their entries wake first (the first entry
  // loads the stored choice) and the tabs are switched afterwards.
  auto& tabs = UiChild(window, "TabSwitch", {0.5f, 0.5f}, {0, 0}, {0, 0}).AddComponent<ShopManager>();
  tabs.character = characters.parent();
  tabs.place = placeList.parent();
  Wire(charactersTab.onClick, tabs, &ShopManager::Character);
  Wire(placesTab.onClick, tabs, &ShopManager::Places);
  return screen;
}

}  // namespace content
