// The settings panel's rows: a volume slider drives its bus of the mixer
// while it moves and is stored once, when the finger lifts; the quick mute
// shows on the rows and leaves their values; on/off rows store 1 and 0.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/guide/guide.h"
#include "screens/settings/settings_panel.h"
#include "screens/settings/toggle_setting.h"
#include "screens/settings/volume_setting.h"
#include "tests/support/ui_scene.h"

namespace {

using engine::AudioBus;

// A music row whose slider runs from x 140 to 940 of the 1080 x 1920 screen, at y 970.
struct VolumeRow : testing_support::UiScene {
  engine::SceneObject& canvas = MakeCanvas();
  engine::SceneObject& row = scene.CreateObject("MusicRow", &canvas);
  engine::Slider& slider = MakeImage("MusicSlider", row, {140, 900, 800, 100}).AddComponent<engine::Slider>();
  engine::Text& figure = scene.CreateObject("Figure", &row).AddComponent<engine::Text>();
  VolumeSetting* setting = nullptr;
  static constexpr float kY = 970;

  VolumeRow() {
    engine::UiRect(row).Stretch();
    figure.raycastTarget = false;
  }

  /// Switches the row on, as opening the panel does.
  void Open() {
    row.SetActive(false);
    if (!setting) {
      setting = &row.AddComponent<VolumeSetting>();
      setting->slider = &slider;
      setting->figure = &figure;
      setting->bus = AudioBus::Music;
      setting->key = "MusicVolume";
      slider.onValueChanged.AddListener(setting, &VolumeSetting::Changed);
      slider.onReleased.AddListener(setting, &VolumeSetting::Released);
    }
    row.SetActive(true);
    Run(1);
  }
};

TEST(VolumeRows, TheMixerFollowsTheDragAndTheStoreTakesTheRelease) {
  VolumeRow r;
  r.Open();
  EXPECT_FLOAT_EQ(r.slider.value(), 1);  // nothing stored: full volume
  EXPECT_EQ(r.figure.text, "100%");
  r.input.PointerDown(1, {540, VolumeRow::kY});
  r.Run(1);
  r.input.PointerMove(1, {340, VolumeRow::kY});
  r.Run(1);
  EXPECT_FLOAT_EQ(r.audio.busVolume(AudioBus::Music), 0.25f);
  EXPECT_FLOAT_EQ(r.audio.busVolume(AudioBus::Effects), 1);
  EXPECT_EQ(r.figure.text, "25%");
  EXPECT_FALSE(r.prefs.HasKey("MusicVolume"));  // not while the finger is down
  r.input.PointerUp(1, {340, VolumeRow::kY});
  r.Run(1);
  EXPECT_EQ(r.prefs.GetInt("MusicVolume"), 25);

  // The quick mute: the row says so and keeps its value, heard again once unmuted.
  r.audio.SetPaused(true);
  r.Run(1);
  EXPECT_EQ(r.figure.text, "MUTED");
  EXPECT_FLOAT_EQ(r.slider.value(), 0.25f);
  r.audio.SetPaused(false);
  r.Run(1);
  EXPECT_EQ(r.figure.text, "25%");
  EXPECT_FLOAT_EQ(r.audio.busVolume(AudioBus::Music), 0.25f);
}

TEST(VolumeRows, OpeningShowsTheStoredValueAndTheSceneAppliesIt) {
  const struct {
    int stored;
    float shown;
  } cases[] = {{0, 0}, {70, 0.7f}, {250, 1}, {-5, 1}};  // out of range reads as the default
  for (const auto& c : cases) {
    engine::Log::Capture log;
    VolumeRow r;
    r.prefs.SetInt("MusicVolume", c.stored);
    r.prefs.SetInt("EffectsVolume", 40);
    ApplyStoredVolumes(r.prefs, r.audio);
    EXPECT_FLOAT_EQ(r.audio.busVolume(AudioBus::Music), c.shown) << c.stored;
    EXPECT_FLOAT_EQ(r.audio.busVolume(AudioBus::Effects), 0.4f) << c.stored;
    r.Open();
    EXPECT_FLOAT_EQ(r.slider.value(), c.shown) << c.stored;
    const bool outOfRange = c.stored < 0 || c.stored > 100;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0, outOfRange) << c.stored;
  }
}

TEST(ToggleRows, EachClickFlipsAndStoresFromTheDefault) {
  for (const bool defaultOn : {true, false}) {
    testing_support::UiScene s;
    engine::SceneObject& row = s.scene.CreateObject("VibrationRow");
    row.SetActive(false);
    auto& caption = row.AddComponent<engine::Text>();
    auto& toggle = row.AddComponent<ToggleSetting>();
    toggle.key = "Vibration";
    toggle.defaultOn = defaultOn;
    toggle.caption = &caption;
    row.SetActive(true);
    EXPECT_EQ(caption.text, defaultOn ? "ON" : "OFF");
    EXPECT_FALSE(s.prefs.HasKey("Vibration"));
    toggle.Toggle();
    EXPECT_EQ(s.prefs.GetInt("Vibration", -1), defaultOn ? 0 : 1);
    EXPECT_EQ(caption.text, defaultOn ? "OFF" : "ON");
    toggle.Toggle();
    EXPECT_EQ(s.prefs.GetInt("Vibration", -1), defaultOn ? 1 : 0);
    EXPECT_EQ(toggle.isOn(), defaultOn);
  }
}

TEST(GuideRow, ShowingTheGuideAgainForgetsEveryHintSeen) {
  testing_support::UiScene s;
  Guide::MarkSeen(s.prefs, GuideHint::Bomb);
  ASSERT_TRUE(Guide::Seen(s.prefs, GuideHint::Bomb));
  auto& panel = s.scene.CreateObject("SettingsCanvas").AddComponent<SettingsPanel>();
  panel.ShowGuideAgain();
  EXPECT_EQ(Guide::SeenBits(s.prefs), 0);
}

}  // namespace
