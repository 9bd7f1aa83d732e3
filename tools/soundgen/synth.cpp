/*
 * Generates and processes sample buffers by evaluating each Curve at sample index over kRate. Tone
 * and Noise create buffers and Filter returns a new one of equal length, while Mix, MixLooped,
 * Shape and Normalise change theirs in place. Nothing here clips, so layered sounds may pass full
 * scale until Normalise, run last, brings the peak to its target.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Negative times count as zero and fractions of a sample are dropped: 0.0001 s is 4.41, so 4
// samples.
std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// `phase` counts cycles and must lie in [0, 1): the triangle runs from -1 at 0 to 1 at 0.5 and
// back.
double WaveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * M_PI * phase);
    case Wave::Triangle:
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Square:
      return phase < 0.5 ? 1 : -1;
    case Wave::Saw:
      return 2 * phase - 1;
  }
  return 0;
}

}  // namespace

Samples Tone(double seconds, Wave wave, const Curve& frequency, const Curve& amplitude) {
  Samples out(SampleCount(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(WaveAt(wave, phase) * amplitude(t));
    // Accumulating phase, instead of multiplying frequency by time, keeps the wave continuous
    // while the pitch glides. At 441 Hz each sample adds 0.01 cycle.
    phase += frequency(t) / kRate;
    phase -= std::floor(phase);
  }
  return out;
}

Samples Noise(double seconds, std::uint32_t seed, const Curve& amplitude) {
  Samples out(SampleCount(seconds));
  // The odd multiplier gives different seeds different starting states, and the same seed repeats
  // the same noise exactly.
  std::uint32_t state = seed * 747796405u + 2891336453u;
  for (std::size_t i = 0; i < out.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits, divided by 2^23 and shifted down by 1, give values from -1 up to just below
    // 1.
    const double white = (state & 0xffffff) / double(0x800000) - 1;
    out[i] = static_cast<float>(white * amplitude(static_cast<double>(i) / kRate));
  }
  return out;
}

Curve Pluck(double attack, double decay) {
  return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Curve Gate(double attack, double length, double release) {
  // The attack test comes first, so it wins if the phases overlap. With length 0.45 and release
  // 0.12, the level at 0.39 s is 0.06 / 0.12 = 0.5.
  return [=](double t) {
    if (t < attack) return t / attack;
    if (t > length) return 0.0;
    if (t > length - release) return (length - t) / release;
    return 1.0;
  };
}

Curve Glide(double from, double to, double tau) {
  // After `tau` seconds about 37% of the gap remains: from 110 to 32 with tau 0.18, the value at
  // 0.18 s is about 60.7.
  return [=](double t) { return to + (from - to) * std::exp(-t / tau); };
}

float Biquad::Process(float x, double frequency) {
  // Coefficients are recomputed only when the frequency changes; the initial -1 forces this on the
  // first call for any real corner.
  if (frequency != lastFrequency_) {
    lastFrequency_ = frequency;
    // The upper limit, 19845 Hz, stays below half the sample rate, which keeps sin(w) and so alpha
    // positive.
    const double f = std::clamp(frequency, 10.0, kRate * 0.45);
    const double w = 2 * M_PI * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
    const double a0 = 1 + alpha;
    switch (kind_) {
      case Kind::Lowpass:
        b0_ = (1 - cw) / 2, b1_ = 1 - cw, b2_ = (1 - cw) / 2;
        break;
      case Kind::Highpass:
        b0_ = (1 + cw) / 2, b1_ = -(1 + cw), b2_ = (1 + cw) / 2;
        break;
      case Kind::Bandpass:
        b0_ = alpha, b1_ = 0, b2_ = -alpha;
        break;
    }
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
  }
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older values must shift before the newer ones are overwritten.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

Samples Filter(const Samples& in, Biquad::Kind kind, double q, const Curve& frequency) {
  Biquad filter(kind, q);
  Samples out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = filter.Process(in[i], frequency(static_cast<double>(i) / kRate));
  return out;
}

void Mix(Samples& into, const Samples& s, double at, double gain) {
  const std::size_t start = SampleCount(at);
  // Growing fills with zeros, so a gap before `at` is silent.
  if (into.size() < start + s.size()) into.resize(start + s.size(), 0);
  for (std::size_t i = 0; i < s.size(); ++i) into[start + i] += static_cast<float>(s[i] * gain);
}

void MixLooped(Samples& into, const Samples& s, double at, double gain) {
  // An empty buffer would make the modulo below divide by zero.
  if (into.empty()) return;
  const std::size_t start = SampleCount(at);
  for (std::size_t i = 0; i < s.size(); ++i) into[(start + i) % into.size()] += static_cast<float>(s[i] * gain);
}

void Shape(Samples& s, const Curve& curve) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(s[i] * curve(static_cast<double>(i) / kRate));
}

void Normalise(Samples& s, double peak) {
  float highest = 0;
  for (float v : s) highest = std::max(highest, std::abs(v));
  if (highest <= 0) return;
  const float gain = static_cast<float>(peak / highest);
  for (float& v : s) v *= gain;
}

double Note(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

}  // namespace synth
