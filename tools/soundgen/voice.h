// A tiny formant voice for the heroes' jump shouts ("hup!", "hah!"): a
// glottal buzz and breath noise through three vowel formants that glide over
// the shout, with a pitch contour, vibrato and an optional robotic ring.
#pragma once

#include "tools/soundgen/synth.h"

struct Vowel {
  double f1, f2, f3;  // formant centres, Hz
};

struct VoiceLook {
  double pitch;         // base fundamental, Hz
  double formantScale;  // >1 a smaller vocal tract (brighter), <1 a larger one
  double breath;        // share of breath noise in the voiced part
  double ring;          // ring-modulation frequency for a robotic voice, 0 = none
};

struct Shout {
  double length;        // seconds
  Vowel from, to;       // vowel at the start and at the end
  double pitchRise;     // pitch multiplier at the peak of the contour
  double pitchFall;     // pitch multiplier at the end
  bool closedEnd;       // ends on a lip closure and release ("p"), else trails off on breath
};

synth::Samples Speak(const VoiceLook& voice, const Shout& shout, std::uint32_t seed);
