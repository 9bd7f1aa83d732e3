#include "tools/soundgen/voice.h"

#include <cmath>

using namespace synth;

Samples Speak(const VoiceLook& voice, const Shout& shout, std::uint32_t seed) {
  const double aspiration = 0.05;  // the "h" before the vowel
  const double length = shout.length + (shout.closedEnd ? 0.06 : 0.08);
  const Samples breath = Noise(length, seed, [](double) { return 1.0; });
  const std::size_t n = breath.size();

  Biquad formants[3] = {{Biquad::Kind::Bandpass, 6}, {Biquad::Kind::Bandpass, 9}, {Biquad::Kind::Bandpass, 12}};
  const double gains[3] = {1.0, 0.7, 0.35};
  Biquad smooth(Biquad::Kind::Lowpass, 0.7);
  Samples out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = std::min(1.0, t / shout.length);  // progress through the vowel
    // Pitch: up to the rise a third in, then down towards the fall.
    const double contour = u < 0.33 ? 1 + (shout.pitchRise - 1) * (u / 0.33)
                                    : shout.pitchRise + (shout.pitchFall - shout.pitchRise) * ((u - 0.33) / 0.67);
    const double f0 = voice.pitch * contour * (1 + 0.02 * std::sin(2 * M_PI * 6 * t));
    phase += f0 / kRate;
    phase -= std::floor(phase);
    // A glottal pulse: a quick rise and a sharp close, rich in harmonics.
    const double glottal = phase < 0.6 ? std::sin(M_PI * phase / 0.6) * std::sin(M_PI * phase / 0.6) - 0.4 : -0.4;

    double voiced, noisy;
    if (t < aspiration) {
      voiced = 0, noisy = t / aspiration;
    } else if (t < shout.length) {
      const double in = std::min(1.0, (t - aspiration) / 0.02);
      voiced = in, noisy = voice.breath * in + (1 - in);
    } else if (shout.closedEnd) {
      // Lips shut: silence, then a small release puff.
      const double after = t - shout.length;
      voiced = 0, noisy = after > 0.03 ? 0.5 * std::exp(-(after - 0.03) / 0.008) : 0;
    } else {
      const double after = t - shout.length;
      voiced = std::exp(-after / 0.015), noisy = voice.breath * 1.5 * std::exp(-after / 0.03);
    }
    const double source = smooth.Process(static_cast<float>(glottal * voiced), 4000) + breath[i] * noisy * 0.5;

    // The vowel glides; a closing "p" pulls the formants down as the lips shut.
    double close = 1;
    if (shout.closedEnd && u > 0.75) close = 1 - 0.5 * (u - 0.75) / 0.25;
    const double f[3] = {shout.from.f1 + (shout.to.f1 - shout.from.f1) * u,
                         shout.from.f2 + (shout.to.f2 - shout.from.f2) * u,
                         shout.from.f3 + (shout.to.f3 - shout.from.f3) * u};
    double y = 0;
    for (int k = 0; k < 3; ++k)
      y += gains[k] * formants[k].Process(static_cast<float>(source), f[k] * voice.formantScale * close);
    if (voice.ring > 0) y *= 0.6 + 0.4 * std::sin(2 * M_PI * voice.ring * t);
    out[i] = static_cast<float>(y);
  }
  return out;
}
