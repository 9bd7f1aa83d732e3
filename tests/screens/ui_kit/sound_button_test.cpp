/*
 * Starts the game several times on one preference folder to show that the sound choice outlives a
 * run. A click pauses or resumes the audio, swaps the button's sprite and updates the stored
 * "sound" key. The next start applies that key when its button is switched on.
 */
#include "screens/ui_kit/sound_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "tests/support/temp_dir.h"

namespace {

// One start of the game: a scene on the store in `folder`, with audio and
// a sound button switched on.
struct Start {
  // The order matters: the scene is built on the preferences, and the audio clock reads the scene.
  // Destruction runs in reverse, so the audio goes first while the scene it reads still exists.
  engine::PreferenceStore prefs;
  engine::Scene scene;
  engine::AudioSystem audio;
  std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
  engine::Image* image = nullptr;
  SoundButton* button = nullptr;

  explicit Start(const std::filesystem::path& folder)
      : prefs(engine::SqlitePrefs::Open(folder)),
        scene(prefs),
        audio(std::make_unique<engine::SilentAudioBackend>([this] { return scene.time().unscaledTime(); })) {
    scene.Provide(&audio);
    engine::SceneObject& o = scene.CreateObject("SoundButton");
    // Kept off until the image and both sprites are set, because the button applies the stored
    // choice as it is switched on. The audio is provided before that for the same reason.
    o.SetActive(false);
    image = &o.AddComponent<engine::Image>();
    button = &o.AddComponent<SoundButton>();
    button->imaButton = image;
    button->sound = on;
    button->unSound = off;
    o.SetActive(true);
  }
};

TEST(SoundButtons, TheChoiceIsStoredAndAppliedOnTheNextStart) {
  testing_support::TempDir folder;
  {
    // The braces end this start, destroying its preferences before the next one opens the same
    // folder.
    Start first(folder.path());
    EXPECT_FALSE(first.audio.paused());
    EXPECT_EQ(first.image->sprite, first.on);
    EXPECT_FALSE(first.prefs.HasKey("sound"));
    first.button->ClickSound();
    EXPECT_TRUE(first.audio.paused());
    EXPECT_EQ(first.image->sprite, first.off);
    // A stored 1 means the sound is off. Sound on is kept as no key at all, so switching it back
    // on deletes the key instead of writing 0.
    EXPECT_EQ(first.prefs.GetInt("sound"), 1);
  }
  {
    Start second(folder.path());
    EXPECT_TRUE(second.audio.paused());  // as soon as the button is switched on
    EXPECT_EQ(second.image->sprite, second.off);
    second.button->ClickSound();
    EXPECT_FALSE(second.audio.paused());
    EXPECT_FALSE(second.prefs.HasKey("sound"));
  }
  Start third(folder.path());
  EXPECT_FALSE(third.audio.paused());
  EXPECT_EQ(third.image->sprite, third.on);
}

TEST(SoundButtons, WithoutAudioItSaysSoOnceAndStoresNothing) {
  engine::Log::Capture capture;
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  SoundButton& button = scene.CreateObject("SoundButton").AddComponent<SoundButton>();
  button.ClickSound();
  // The second click meets the same lack of audio but adds no further error to the log.
  button.ClickSound();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(prefs.Count(), 0u);
}

}  // namespace
