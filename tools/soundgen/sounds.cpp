#include "tools/soundgen/sounds.h"

#include <cmath>

#include "tools/soundgen/voice.h"

using namespace synth;

namespace {

Curve Constant(double v) {
  return [v](double) { return v; };
}

Samples Slash(int) {
  // A whoosh: noise through a resonant band that sweeps up and back down.
  const double length = 0.28;
  Samples air = Noise(length, 7, [](double t) { return std::sin(M_PI * std::min(1.0, t / 0.28)); });
  Samples whoosh = Filter(air, Biquad::Kind::Bandpass, 2.5,
                          [](double t) { return 700 + 4200 * std::sin(M_PI * std::min(1.0, t / 0.26)); });
  Samples edge = Filter(air, Biquad::Kind::Highpass, 0.7, Constant(5000));
  Mix(whoosh, edge, 0, 0.25);
  return whoosh;
}

Samples Crunch(int variant) {
  // A wet splat: a low squish, a juicy filtered burst and a few crackles.
  const double tone = 1 + variant * 0.18;
  Samples out = Tone(0.16, Wave::Sine, Glide(220 * tone, 70 * tone, 0.04), Pluck(0.003, 0.05));
  Samples burst = Noise(0.3, 100 + variant, Pluck(0.002, 0.06 + variant * 0.015));
  Mix(out, Filter(burst, Biquad::Kind::Lowpass, 1.2, Glide(3500 * tone, 600, 0.05)), 0, 0.9);
  for (int i = 0; i < 5 + variant * 2; ++i) {
    Samples crack = Noise(0.025, 200 + variant * 10 + i, Pluck(0.001, 0.005));
    Mix(out, Filter(crack, Biquad::Kind::Bandpass, 3, Constant(1800 + 900 * ((i * 7 + variant) % 5))), 0.01 + i * 0.022,
        0.6);
  }
  return out;
}

Samples Bomb(int) {
  // A hard crack, a falling low thump and a long lowpassed rumble.
  Samples out = Filter(Noise(0.12, 31, Pluck(0.001, 0.03)), Biquad::Kind::Lowpass, 0.8, Constant(6000));
  Mix(out, Tone(0.8, Wave::Sine, Glide(110, 32, 0.18), Pluck(0.004, 0.3)), 0, 1.2);
  Samples rumble = Noise(1.6, 32, [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.45); });
  Mix(out, Filter(rumble, Biquad::Kind::Lowpass, 1.0, Glide(1800, 120, 0.35)), 0, 1.4);
  return out;
}

Samples Buzz(int) {
  // A tick, then a short buzzy warning tone, fading out by half a second.
  Samples out = Filter(Noise(0.02, 41, Pluck(0.0005, 0.004)), Biquad::Kind::Bandpass, 2, Constant(3000));
  Samples buzz = Tone(0.45, Wave::Square, Constant(196), Gate(0.005, 0.45, 0.12));
  Mix(buzz, Tone(0.45, Wave::Saw, Constant(199), Gate(0.005, 0.45, 0.12)), 0, 0.6);
  Mix(out, Filter(buzz, Biquad::Kind::Lowpass, 1.5, Constant(2200)), 0.03, 0.6);
  return out;
}

/// A bright bell-like note: a sine with a quieter octave and a fifth above.
Samples Bell(double frequency, double decay) {
  Samples out = Tone(decay * 5, Wave::Sine, Constant(frequency), Pluck(0.002, decay));
  Mix(out, Tone(decay * 3, Wave::Sine, Constant(frequency * 2), Pluck(0.002, decay * 0.5)), 0, 0.35);
  Mix(out, Tone(decay * 2, Wave::Sine, Constant(frequency * 3), Pluck(0.002, decay * 0.3)), 0, 0.12);
  return out;
}

/// A chip-tune lead note: square through a gentle lowpass.
Samples Lead(double frequency, double length) {
  Samples note = Tone(length + 0.1, Wave::Square, Constant(frequency), Gate(0.005, length + 0.1, 0.08));
  Mix(note, Tone(length + 0.1, Wave::Triangle, Constant(frequency * 1.003), Gate(0.005, length + 0.1, 0.08)), 0, 0.8);
  return Filter(note, Biquad::Kind::Lowpass, 0.9, Constant(frequency * 5));
}

Samples Sweep(int rising) {
  // Power-up start rises with a shimmer; the end falls.
  Samples out;
  const double notes[] = {60, 64, 67, 72, 76, 79, 84};
  for (int i = 0; i < 7; ++i) {
    const double note = rising ? notes[i] : notes[6 - i] - 5;
    Mix(out, Bell(Note(note), 0.12), i * 0.055, 0.6);
  }
  Samples whoosh = Noise(0.5, 51, Gate(0.05, 0.5, 0.3));
  Mix(out, Filter(whoosh, Biquad::Kind::Bandpass, 4, rising ? Glide(400, 5000, 0.3) : Glide(5000, 400, 0.2)), 0, 0.5);
  return out;
}

Samples Jingle(int happy) {
  // game_start: a quick rising major phrase; game_over: a falling one ending minor.
  const double start[][2] = {{72, 0.12}, {76, 0.12}, {79, 0.12}, {84, 0.4}};
  const double over[][2] = {{79, 0.18}, {76, 0.18}, {72, 0.18}, {67, 0.2}, {68, 0.55}};
  Samples out;
  double at = 0;
  const auto play = [&](const double (*notes)[2], int count) {
    for (int i = 0; i < count; ++i) {
      Mix(out, Lead(Note(notes[i][0]), notes[i][1]), at, 0.5);
      Mix(out, Bell(Note(notes[i][0] + 12), 0.15), at, 0.25);
      at += notes[i][1];
    }
  };
  if (happy)
    play(start, 4);
  else
    play(over, 5);
  Shape(out, [total = at](double t) { return t > total ? std::exp(-(t - total) / 0.1) : 1.0; });
  return out;
}

Samples Fanfare(int) {
  // new_best: a bright rising arpeggio that lands on a held major chord,
  // with bells an octave up and a shimmer of coins over the top.
  const double rise[] = {72, 76, 79, 84};
  Samples out;
  for (int i = 0; i < 4; ++i) {
    Mix(out, Lead(Note(rise[i]), 0.09), i * 0.09, 0.45);
    Mix(out, Bell(Note(rise[i] + 12), 0.12), i * 0.09, 0.25);
  }
  const double chord[] = {84, 88, 91, 96};
  for (double note : chord) {
    Mix(out, Lead(Note(note), 0.6), 0.36, 0.22);
    Mix(out, Bell(Note(note + 12), 0.3), 0.36, 0.12);
  }
  for (int k = 0; k < 5; ++k) Mix(out, Bell(Note(96 + (k % 2 ? 4 : 7)), 0.06), 0.42 + k * 0.08, 0.12);
  const double total = 0.36 + 0.6;
  Shape(out, [total](double t) { return t > total ? std::exp(-(t - total) / 0.12) : 1.0; });
  return out;
}

Samples Coin(int) {
  Samples out = Bell(Note(83), 0.05);
  Mix(out, Bell(Note(88), 0.16), 0.07, 1.0);
  return out;
}

Samples Click(int) {
  Samples out = Filter(Noise(0.03, 61, Pluck(0.0005, 0.006)), Biquad::Kind::Bandpass, 1.5, Constant(2500));
  Mix(out, Tone(0.04, Wave::Sine, Glide(1400, 700, 0.01), Pluck(0.0005, 0.01)), 0, 0.6);
  return out;
}

const VoiceLook kVoices[] = {
    {210, 1.05, 0.15, 0},   // ninja: a young, bright shout
    {135, 1.0, 0.05, 70},   // robot: low and ringing
    {460, 1.25, 0.2, 0},    // cat: high and small
    {108, 0.88, 0.12, 0},   // knight: deep, a large chest
};

Samples Jump(int variant) {
  const VoiceLook& voice = kVoices[variant / 2];
  // "hup!" (a closed, short vowel) and "hah!" (open, falling, breathy).
  const Shout hup{0.16, {640, 1190, 2390}, {560, 1050, 2300}, 1.15, 0.95, true};
  const Shout hah{0.24, {800, 1300, 2500}, {760, 1200, 2450}, 1.1, 0.75, false};
  // The cat's second shout glides like "nyah".
  const Shout nyah{0.26, {400, 2200, 2900}, {850, 1300, 2600}, 1.2, 0.8, false};
  const Shout& shout = variant % 2 == 0 ? hup : (variant / 2 == 2 ? nyah : hah);
  return Speak(voice, shout, 70 + variant);
}

Samples Music(int) {
  // Eight bars at 128 beats a minute over I-vi-IV-V, made to loop seamlessly.
  const double beat = 60.0 / 128, bar = 4 * beat;
  Samples out(static_cast<std::size_t>(8 * bar * kRate), 0);
  const int roots[] = {48, 45, 41, 43, 48, 45, 41, 43};
  const int thirds[] = {4, 3, 4, 4, 4, 3, 4, 4};
  for (int b = 0; b < 8; ++b) {
    const double t0 = b * bar;
    const int root = roots[b];
    for (int e = 0; e < 8; ++e) {  // bass on eighths, octave jumps
      const double f = Note(root - 12 + (e % 2 ? 12 : 0));
      MixLooped(out, Filter(Tone(beat / 2, Wave::Saw, Constant(f), Pluck(0.004, 0.09)), Biquad::Kind::Lowpass, 1.2,
                            Constant(800)),
                t0 + e * beat / 2, 0.45);
    }
    const int arp[] = {0, thirds[b], 7, 12, 7, thirds[b], 0, 7};
    for (int s = 0; s < 8; ++s)  // an arpeggio on the chord
      MixLooped(out, Bell(Note(root + 24 + arp[s]), 0.09), t0 + s * beat / 2, 0.22);
    if (b % 2 == 1) {  // a short lead phrase every other bar
      const int phrase[] = {7, 9, 12, 9};
      for (int s = 0; s < 4; ++s)
        MixLooped(out, Lead(Note(root + 24 + phrase[s] + (b == 7 ? 2 : 0)), beat * 0.45), t0 + 2 * beat + s * beat / 2,
                  0.18);
    }
    for (int k = 0; k < 4; ++k) {  // drums
      const double at = t0 + k * beat;
      MixLooped(out, Tone(0.25, Wave::Sine, Glide(150, 45, 0.03), Pluck(0.002, 0.08)), at, 0.9);
      MixLooped(out, Filter(Noise(0.05, 90 + b * 4 + k, Pluck(0.001, 0.015)), Biquad::Kind::Highpass, 0.7,
                            Constant(7000)),
                at + beat / 2, 0.25);
      if (k % 2 == 1)
        MixLooped(out, Filter(Noise(0.18, 130 + b * 4 + k, Pluck(0.001, 0.05)), Biquad::Kind::Bandpass, 0.8,
                              Constant(1800)),
                  at, 0.5);
    }
  }
  return out;
}

}  // namespace

std::vector<SoundRecipe> AllSounds() {
  std::vector<SoundRecipe> all = {
      {"slash", 0.8, Slash, 0, false},
      {"crunch_0", 0.85, Crunch, 0, false},
      {"crunch_1", 0.85, Crunch, 1, false},
      {"crunch_2", 0.85, Crunch, 2, false},
      {"bomb", 0.89, Bomb, 0, false},
      {"buzz", 0.6, Buzz, 0, false},
      {"powerup_start", 0.75, Sweep, 1, false},
      {"powerup_end", 0.7, Sweep, 0, false},
      {"game_start", 0.75, Jingle, 1, false},
      {"game_over", 0.75, Jingle, 0, false},
      {"new_best", 0.75, Fanfare, 0, false},
      {"coin", 0.65, Coin, 0, false},
      {"click", 0.5, Click, 0, false},
      {"music", 0.6, Music, 0, true},
  };
  for (int hero = 0; hero < 4; ++hero)
    for (int shout = 0; shout < 2; ++shout)
      all.push_back({"jump_" + std::to_string(hero) + "_" + std::to_string(shout), 0.75, Jump, hero * 2 + shout, false});
  return all;
}
