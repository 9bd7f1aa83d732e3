// Building blocks of the sound generator: mono sample buffers at 44100 Hz,
// oscillators with pitch sweeps, noise, envelopes, biquad filters, mixing
// and level normalisation.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;
/// A value over time in seconds (a pitch sweep, an envelope...).
using Curve = std::function<double(double)>;

enum class Wave { Sine, Triangle, Square, Saw };

/// `seconds` of `wave` whose frequency and amplitude follow the curves.
Samples Tone(double seconds, Wave wave, const Curve& frequency, const Curve& amplitude);
/// White noise shaped by `amplitude`; `seed` picks the noise.
Samples Noise(double seconds, std::uint32_t seed, const Curve& amplitude);

// Envelopes.
/// Linear attack to 1 over `attack`, then exponential decay with time constant `decay`.
Curve Pluck(double attack, double decay);
/// Linear attack, hold at 1, linear release to 0, ending at `length`.
Curve Gate(double attack, double length, double release);
/// Exponential glide from `from` to `to` with time constant `tau`.
Curve Glide(double from, double to, double tau);

/// RBJ biquad filter whose corner frequency may change per sample.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Biquad(Kind kind, double q) : kind_(kind), q_(q) {}
  float Process(float x, double frequency);

 private:
  Kind kind_;
  double q_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
  double lastFrequency_ = -1;
};

/// Runs `in` through a filter whose corner follows `frequency`.
Samples Filter(const Samples& in, Biquad::Kind kind, double q, const Curve& frequency);

/// Adds `s` times `gain` into `into` from `at` seconds on, growing `into` as needed.
void Mix(Samples& into, const Samples& s, double at = 0, double gain = 1);
/// As Mix, but wraps whatever runs past the end of `into` to its start (seamless loops).
void MixLooped(Samples& into, const Samples& s, double at, double gain = 1);
/// Multiplies every sample by its time's value of `curve`.
void Shape(Samples& s, const Curve& curve);

/// Scales the buffer so that its peak is `peak` (0..1 of full scale); a
/// silent buffer stays silent.
void Normalise(Samples& s, double peak);

/// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(double midi);

}  // namespace synth
