/*
 * Builds the settings window on a canvas of its own, and the gear buttons that open it. Each row
 * pairs a control with a small setting component that is told its storage key and the parts it
 * updates; the control's events are wired to that component. The panel's own component is made
 * after the rows, then connected to the guide and close buttons. BuildSettingsPanel has to run
 * first, as AddSettingsButton needs the panel component it returns.
 */
#include "content/screens/settings_panel.h"

#include <string>

#include "content/art_library.h"
#include "content/screens/delete_online_data_widgets.h"
#include "content/screens/ui_kit.h"
#include "content/screens/wide_arrangement.h"
#include "content/world_kit.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/flow/motion_preference.h"
#include "game/flow/player_settings.h"
#include "screens/settings/settings_panel.h"
#include "screens/settings/toggle_setting.h"
#include "screens/settings/volume_setting.h"
#include "screens/ui_kit/popup.h"
#include "screens/ui_kit/sound_button.h"

namespace content {
namespace {

constexpr float kPanelWidth = 960, kPanelHeight = 1660;
/// The panel's width on a screen wider than tall.
constexpr float kWidePanelWidth = 2000;
// The rows from Sound to Reduced motion are placed 140 apart, so a height of 120 leaves 20 between
// them. A taller row means moving those below it.
constexpr float kRowHeight = 120, kRowSide = 70;
constexpr int kLabelSize = 50, kFigureSize = 46;
constexpr engine::Color kTrack = engine::Color::Rgba8(58, 42, 96);

/// A child over the fraction [from, to] of its parent's width and its whole height.
engine::SceneObject& Cell(engine::SceneObject& row, std::string name, float from, float to) {
  engine::SceneObject& cell = row.scene().CreateObject(std::move(name), &row);
  engine::RectTransform& rect = engine::UiRect(cell);
  rect.anchorMin = {from, 0};
  rect.anchorMax = {to, 1};
  // A zero sizeDelta leaves the size entirely to the anchors, so the cells keep their share of the
  // row when the panel grows to its wide width.
  rect.sizeDelta = {0, 0};
  return cell;
}

/// A row across the panel, `y` from its top, with its label on the left.
engine::SceneObject& Row(engine::SceneObject& panel, const std::string& name, float y, const std::string& label,
                         float labelTo) {
  // In the portrait panel a row is 960 less 70 at each side, 820 units. The label's cell takes the
  // part of that up to labelTo.
  engine::SceneObject& row = UiSpan(panel, name, 1, y, kRowHeight, kRowSide, kRowSide);
  AddLabel(Cell(row, "Label", 0, labelTo), label, kLabelSize, palette::kCream, engine::TextAnchor::MiddleLeft);
  return row;
}

void AddVolumeRow(engine::SceneObject& panel, const ArtLibrary& art, const std::string& name, float y,
                  const std::string& label, const char* sliderName, engine::AudioBus bus, const char* key) {
  engine::SceneObject& row = Row(panel, name, y, label, 0.32f);
  // The slider's object is the finger's target, the full row's height; the
  // track drawn in it is a bar.
  engine::SceneObject& sliderObject = Cell(row, sliderName, 0.33f, 0.7f);
  // Clear but accepting the pointer, so presses above and below the thin bar still reach the
  // slider.
  AddImage(sliderObject, nullptr, engine::Color::Clear(), true);
  engine::SceneObject& track = UiSpan(sliderObject, "Track", 0.5f, 0, 26, 0, 0);
  AddImage(track, art.Sprite("ui/row.png"), kTrack);
  engine::SceneObject& fill = UiFill(track, "Fill");
  AddImage(fill, art.Sprite("ui/row.png"), palette::kGold);
  engine::SceneObject& knob = UiChild(sliderObject, "Knob", {0, 0.5f}, {0, 0}, {84, 84});
  // The knob takes presses too: at either end it stands half off the track.
  AddImage(knob, art.Sprite("ui/knob.png"), engine::Color::White(), true);
  // The slider is given the rects of the fill and the knob, while the presses arrive at the images
  // on its own object and on the knob.
  auto& slider = sliderObject.AddComponent<engine::Slider>();
  slider.fill = &engine::UiRect(fill);
  slider.knob = &engine::UiRect(knob);

  // The setting sits on the row and links the slider, the figure beside it, the audio bus it
  // controls and the key it is stored under.
  auto& setting = row.AddComponent<VolumeSetting>();
  setting.slider = &slider;
  setting.figure = &AddLabel(Cell(row, "Figure", 0.76f, 1), "", kFigureSize, palette::kGold,
                             engine::TextAnchor::MiddleRight);
  setting.figure->fitOneLine = true;
  setting.bus = bus;
  setting.key = key;
  // A change of value and the release of the slider are wired to separate operations, so the
  // setting can tell a drag in progress from its end.
  Wire(slider.onValueChanged, setting, &VolumeSetting::Changed);
  Wire(slider.onReleased, setting, &VolumeSetting::Released);
}

void AddToggleRow(engine::SceneObject& panel, const ArtLibrary& art, const std::string& name, float y,
                  const std::string& label, const char* buttonName, const char* key, bool defaultOn) {
  engine::SceneObject& row = Row(panel, name, y, label, 0.66f);
  // Centred 120 in from the right and 240 wide, the button ends flush with the row. In portrait
  // the label's cell stops at 541 and the button starts at 580.
  engine::SceneObject& buttonObject = UiChild(row, buttonName, {1, 0.5f}, {-120, 0}, {240, 110});
  // Built with the ON look whatever defaultOn says; the setting below gets the caption, the face
  // and both sprites, which is what it needs to show either state.
  engine::Button& button = AddButton(buttonObject, art.Sprite("ui/button_green.png"), "ON", 48);
  auto& setting = row.AddComponent<ToggleSetting>();
  setting.key = key;
  setting.defaultOn = defaultOn;
  // Relies on AddButton naming its label's object "Caption". If that name changes there, it must
  // change here too.
  setting.caption = buttonObject.FindChild("Caption")->GetComponent<engine::Text>();
  setting.face = buttonObject.GetComponent<engine::Image>();
  setting.onFace = art.Sprite("ui/button_green.png");
  setting.offFace = art.Sprite("ui/button_red.png");
  Wire(button.onClick, setting, &ToggleSetting::Toggle);
}

}  // namespace

SettingsScreen BuildSettingsPanel(engine::Scene& scene, const ArtLibrary& art) {
  SettingsScreen out;
  engine::SceneObject& canvasObject = scene.CreateObject("SettingsCanvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
  canvas.sortingOrder = 14;  // over the screens and the shop, under the leaderboard and the login dialog
  engine::UiRect(canvasObject);
  out.canvas = &canvasObject;

  engine::SceneObject& panel = UiChild(canvasObject, "SettingsPanel", {0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight});
  AddImage(panel, nullptr, engine::Color::Clear(), true);  // every tap on it stays on it
  AddPanel(art, panel);
  panel.AddComponent<Kivo::UI::Popup>();
  AddPopupAnimator(panel, "");
  // The panel is built 960 wide for portrait and given 2000 as its width for landscape; the rows
  // stretch with it because they span the panel.
  panel.AddComponent<WideArrangement>().wideWidth = kWidePanelWidth;
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -105}, {900, 120}), "SETTINGS", 80, palette::kGold);

  engine::SceneObject& sound = Row(panel, "SoundRow", -255, "Sound", 0.66f);
  engine::SceneObject& soundObject = UiChild(sound, "SettingsSoundButton", {1, 0.5f}, {-60, 0}, {120, 120});
  engine::Button& soundButton = AddButton(soundObject, art.Sprite("ui/icon_sound_on.png"), "");
  // Sound is a mute switch with its own component and two icons, so it does not go through
  // AddToggleRow as the on/off rows further down do.
  auto& mute = soundObject.AddComponent<SoundButton>();
  mute.imaButton = soundObject.GetComponent<engine::Image>();
  mute.sound = art.Sprite("ui/icon_sound_on.png");
  mute.unSound = art.Sprite("ui/icon_sound_off.png");
  Wire(soundButton.onClick, mute, &SoundButton::ClickSound);

  AddVolumeRow(panel, art, "MusicRow", -395, "Music", "MusicSlider", engine::AudioBus::Music, kMusicVolumeKey);
  AddVolumeRow(panel, art, "EffectsRow", -535, "Effects", "EffectsSlider", engine::AudioBus::Effects,
               kEffectsVolumeKey);
  // The last argument is the default: vibration starts on and reduced motion off for a player who
  // has not chosen.
  AddToggleRow(panel, art, "VibrationRow", -675, "Vibration", "VibrationButton", kVibrationKey, true);
  AddToggleRow(panel, art, "ReducedMotionRow", -815, "Reduced motion", "ReducedMotionButton", kReducedMotionKey,
               false);

  engine::SceneObject& guide = UiChild(panel, "ShowGuideButton", {0.5f, 1}, {0, -975}, {700, 130});
  guide.AddComponent<WideArrangement>().wideWidth = 1000;  // on its side the caption grows past the pill
  // The click is wired further down, once the SettingsPanel component it calls has been added.
  out.showGuideAgain = &AddButton(guide, art.Sprite("ui/button_blue.png"), "SHOW THE GUIDE AGAIN", 44);
  // The row is also returned, so the caller can reach it as a whole, apart from the contents added
  // on the next line.
  out.onlineDataRow = &UiSpan(panel, "OnlineDataRow", 1, -1125, 130, kRowSide, kRowSide);
  AddDeleteOnlineDataRow(*out.onlineDataRow, canvasObject, art);

  engine::SceneObject& about = UiSpan(panel, "About", 1, -1300, 170, kRowSide, kRowSide);
  // LANECUTTER_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time. The text makes four lines of size 32, 128 units before line spacing, in a row 170 tall.
  AddLabel(about,
           "Lanecutter " LANECUTTER_VERSION "\nMade by the Lanecutter team\nwith SDL, Box2D and SQLite.\n"
           "Its pictures and sounds are drawn by its own code.",
           32, palette::kCream, engine::TextAnchor::MiddleCenter, false);

  // Kept on the canvas, which stays active, so that it is still there for the settings buttons to
  // call while the panel is hidden.
  auto& settings = canvasObject.AddComponent<SettingsPanel>();
  settings.panel = &panel;
  Wire(out.showGuideAgain->onClick, settings, &SettingsPanel::ShowGuideAgain);
  engine::SceneObject& close = UiChild(panel, "SettingsCloseButton", {0.5f, 0}, {0, 120}, {420, 140});
  Wire(AddButton(close, art.Sprite("ui/button_red.png"), "CLOSE", 60).onClick, settings, &SettingsPanel::Close);
  // Switched off last, when the whole tree is built and wired.
  panel.SetActive(false);
  out.panel = &settings;
  return out;
}

void AddSettingsButton(engine::SceneObject& parent, const ArtLibrary& art, engine::Vec2 anchor, engine::Vec2 position,
                       float size, SettingsPanel& settings, const char* caption) {
  // The same object name is used wherever a settings button is added, so a search by name has to
  // start from the right parent. A null caption leaves the icon bare; otherwise the text hangs 9
  // to 59 below the button.
  engine::SceneObject& object = UiChild(parent, "SettingsButton", anchor, position, {size, size});
  Wire(AddButton(object, art.Sprite("ui/icon_settings.png"), "").onClick, settings, &SettingsPanel::Open);
  // As the leaderboard button's caption, so that the two read as a pair.
  if (caption) AddLabel(UiChild(object, "Caption", {0.5f, 0}, {0, -34}, {300, 50}), caption, 30, palette::kCream);
}

}  // namespace content
