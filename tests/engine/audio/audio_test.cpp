/*
 * Checks sound from the file header up to the device: clip lengths read from bytes, sources that
 * play for that length, volumes per bus, and the SDL backend. Most tests use a silent backend,
 * where a sound is a length measured against a clock, so running the scene forward is enough to
 * end it. The SDL test waits in real time instead and is skipped where no device opens.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_length.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_scene.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;
using testing_support::MakeOggHeaders;
using testing_support::MakeWav;

// Expects n to be no larger than the input; a larger n would pad with zeros instead of cutting.
std::vector<uint8_t> Prefix(std::vector<uint8_t> bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

TEST(ClipLength, ReadsWavAndOggHeadersAndRefusesOtherBytes) {
  EXPECT_NEAR(*engine::ClipLengthSeconds(MakeWav(1.5, 22050)), 1.5, 1e-4);
  EXPECT_NEAR(*engine::ClipLengthSeconds(MakeWav(0.25, 44100)), 0.25, 1e-4);
  EXPECT_NEAR(*engine::ClipLengthSeconds(MakeOggHeaders(44100, 44100 * 3)), 3.0, 1e-9);

  // Half the bytes of a 2 s file leave about 1 s of samples. The header counts in the halving too,
  // so the result falls slightly short of 1, hence the wider tolerance.
  auto cut = MakeWav(2.0);
  cut.resize(cut.size() / 2);  // the data chunk claims more than the file holds
  EXPECT_NEAR(*engine::ClipLengthSeconds(cut), 1.0, 0.01);

  // Each entry fails at a different depth: no bytes, no known signature, a RIFF header with no
  // chunk after it, and an Ogg page header cut short, as a full one takes at least 27 bytes.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"riff header only", Prefix(MakeWav(1), 12)},
      {"ogg header only", Prefix(MakeOggHeaders(8000, 8000), 20)},
  };
  for (const auto& b : bad) {
    std::string error;
    EXPECT_FALSE(engine::ClipLengthSeconds(b.bytes, &error)) << b.what;
    EXPECT_FALSE(error.empty()) << b.what;
  }
}

struct AudioTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::TestScene ts;

  // Every call writes the same file. An earlier clip keeps the length it was loaded with, so a
  // test may hold two clips of different lengths.
  std::shared_ptr<AudioClip> Clip(double seconds) {
    const auto file = dir / "clip.wav";
    testing_support::WriteFile(file, MakeWav(seconds));
    return ts.audio.LoadClip(file, "clip");
  }
  // The scope must open before the component is added and close after the fields are set;
  // otherwise the source could wake before playOnAwake and clip have their values. It closes on
  // return, so a source with playOnAwake is already playing when the caller gets it.
  AudioSource& Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    engine::Scene::BuildScope build(ts.scene);  // wakes it once it is set up, as a template would
    auto& source = ts.scene.CreateObject("speaker").AddComponent<AudioSource>();
    source.playOnAwake = playOnAwake;
    source.clip = std::move(clip);
    return source;
  }
};

TEST_F(AudioTest, SilentSourcePlaysForItsClipsLengthAndStops) {
  auto clip = Clip(0.5);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "clip");
  AudioSource& source = Source(clip);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  ts.RunSeconds(0.45f);
  EXPECT_TRUE(source.isPlaying());
  ts.RunSeconds(0.1f);
  EXPECT_FALSE(source.isPlaying());

  source.Play();  // again from the start
  ts.RunSeconds(0.3f);
  // 0.6 s have passed since the first Play but only 0.3 s since this one, so the 0.5 s clip is
  // still playing.
  source.Play();
  ts.RunSeconds(0.3f);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  ts.RunSeconds(2.0f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSoundButTheGlobalPauseHoldsIt) {
  AudioSource& source = Source(Clip(0.5));
  ts.scene.time().SetTimeScale(0);
  // Traces the 0.5 s clip: 0.3 s count despite the time scale of 0, the paused 6 s do not, 0.15 s
  // more make 0.45 and the last 0.1 s ends it. The late clip needs 0.1 s and is over after the
  // first 0.15 s past the pause.
  source.Play();
  ts.RunSeconds(0.3f);
  ts.audio.SetPaused(true);
  ts.RunSeconds(5.0f);
  EXPECT_TRUE(source.isPlaying());  // held, not ended
  AudioSource& late = Source(Clip(0.1));
  late.Play();  // started while paused: held too
  ts.RunSeconds(1.0f);
  EXPECT_TRUE(late.isPlaying());
  ts.audio.SetPaused(false);
  EXPECT_TRUE(ts.audio.paused() == false);
  ts.RunSeconds(0.15f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(late.isPlaying());
  ts.RunSeconds(0.1f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayWhenSwitchedOnAndStopWhenSwitchedOff) {
  AudioSource& source = Source(Clip(10), true);
  EXPECT_TRUE(source.isPlaying());  // switched on at creation
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());

  engine::Log::Capture log;
  source.Play();  // a switched-off source cannot play
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  // Switching the source on started it again through playOnAwake, so it is stopped before its clip
  // is taken away.
  source.Stop();
  source.clip = nullptr;
  source.Play();
  EXPECT_EQ(log.Count(LogLevel::Warning, "cannot play while it is switched off"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "has no clip"), 1u);
}

TEST_F(AudioTest, UnreadableClipIsRefusedWithItsReason) {
  testing_support::WriteFile(dir / "noise.wav", std::string("not a sound at all"));
  engine::Log::Capture log;
  std::string error;
  EXPECT_FALSE(ts.audio.LoadClip(dir / "noise.wav", "noise", &error));
  EXPECT_EQ(error, "not a WAV or Ogg Vorbis file");
  EXPECT_FALSE(ts.audio.LoadClip(dir / "missing.wav", "missing"));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be loaded"), 1u);  // the first caller took the reason
}

// The silent backend, noting the volume each voice was last given.
struct VolumeNotingBackend : engine::SilentAudioBackend {
  // Belongs to the test, because the backend itself is moved into the audio system. It has to
  // outlive that system.
  std::map<Voice, float>& heard;
  VolumeNotingBackend(std::function<double()> clock, std::map<Voice, float>& heard)
      : SilentAudioBackend(std::move(clock)), heard(heard) {}
  Voice Play(const AudioClip& clip, bool loop, float volume) override {
    const Voice voice = SilentAudioBackend::Play(clip, loop, volume);
    heard[voice] = volume;
    return voice;
  }
  void SetVolume(Voice voice, float volume) override { heard[voice] = volume; }
};

TEST(AudioMixer, EachBusScalesItsOwnSoundsPlayingAndNew) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "clip.wav", MakeWav(0.5));
  std::map<engine::AudioBackend::Voice, float> heard;
  // Never advanced, so no sound runs out during the test and volumes are the only thing that
  // changes.
  double clock = 0;
  engine::AudioSystem audio(std::make_unique<VolumeNotingBackend>([&clock] { return clock; }, heard));
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);  // its sources stop their sounds as it goes, before the audio
  scene.Provide(&audio);
  auto clip = audio.LoadClip(dir / "clip.wav", "clip");
  ASSERT_TRUE(clip);
  auto source = [&](engine::AudioBus bus, float volume) -> AudioSource& {
    auto& s = scene.CreateObject("speaker").AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.loop = true;
    s.clip = clip;
    s.bus = bus;
    s.SetVolume(volume);
    return s;
  };
  AudioSource& music = source(engine::AudioBus::Music, 0.5f);
  AudioSource& effect = source(engine::AudioBus::Effects, 0.8f);
  music.Play();
  effect.Play();
  ASSERT_EQ(heard.size(), 2u);
  // The map is sorted by voice, and voices are handed out in rising order: the first one played is
  // at the front, the latest at the back.
  const auto musicVoice = heard.begin()->first, effectVoice = heard.rbegin()->first;
  EXPECT_FLOAT_EQ(heard[musicVoice], 0.5f);
  EXPECT_FLOAT_EQ(heard[effectVoice], 0.8f);

  audio.SetBusVolume(engine::AudioBus::Music, 0.2f);  // the playing music follows; the effect does not
  // What is heard is the source's volume times the bus's: 0.5 * 0.2 = 0.1.
  EXPECT_FLOAT_EQ(heard[musicVoice], 0.1f);
  EXPECT_FLOAT_EQ(heard[effectVoice], 0.8f);
  music.SetVolume(1.0f);  // the source's own volume stays under the bus's
  EXPECT_FLOAT_EQ(heard[musicVoice], 0.2f);

  audio.SetBusVolume(engine::AudioBus::Effects, 0);
  EXPECT_FLOAT_EQ(heard[effectVoice], 0);
  effect.Play();  // a new sound starts at the bus's volume
  // Playing again ends the old voice and opens a new one with a higher number, now last in the
  // map.
  EXPECT_FLOAT_EQ(heard.rbegin()->second, 0);
  audio.SetBusVolume(engine::AudioBus::Effects, 7);  // clamped
  EXPECT_FLOAT_EQ(audio.busVolume(engine::AudioBus::Effects), 1);
  // The bus was asked for 7 and holds 1, so the new voice gets 0.8 * 1.
  EXPECT_FLOAT_EQ(heard.rbegin()->second, 0.8f);
  EXPECT_FLOAT_EQ(heard[effectVoice], 0);  // the stopped voice is left alone
}

// SDL's dummy driver (set for the tests) plays in real time without a device.
TEST(SdlMixerBackend, PlaysPausesAndStopsOnTheDevice) {
  std::string error;
  auto backend = engine::SdlMixerBackend::Open(&error);
  if (!backend) GTEST_SKIP() << "no sound device: " << error;
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "beep.wav", MakeWav(0.2));
  engine::AudioSystem audio(std::move(backend));
  auto clip = audio.LoadClip(dir / "beep.wav", "beep");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.2, 1e-3);

  auto voice = audio.backend().Play(*clip, false, 0.5f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio.backend().IsPlaying(voice));
  audio.SetPaused(true);
  // Longer than the 0.2 s clip, so the voice would have ended by now if the pause did not hold it.
  SDL_Delay(250);
  EXPECT_TRUE(audio.backend().IsPlaying(voice));
  audio.SetPaused(false);
  // Polls for up to 300 * 10 ms = 3 s and stops as soon as the sound ends, since a device's timing
  // varies from run to run.
  for (int i = 0; i < 300 && audio.backend().IsPlaying(voice); ++i) SDL_Delay(10);
  EXPECT_FALSE(audio.backend().IsPlaying(voice));

  auto looping = audio.backend().Play(*clip, true, 1.0f);
  SDL_Delay(250);
  EXPECT_TRUE(audio.backend().IsPlaying(looping));
  audio.backend().Stop(looping);
  EXPECT_FALSE(audio.backend().IsPlaying(looping));
  EXPECT_FALSE(audio.backend().IsPlaying(voice));  // a stale voice stays silent
}

}  // namespace
