// The game's sounds: each entry names a file under sounds/ and how to make it.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

struct SoundRecipe {
  std::string name;  // file stem under sounds/
  double peak;       // normalised peak, 0..1 of full scale (UI sounds sit lower)
  synth::Samples (*make)(int variant);
  int variant;
  bool loop;  // made to loop seamlessly
};

/// Every sound of the game, in a fixed order.
std::vector<SoundRecipe> AllSounds();
