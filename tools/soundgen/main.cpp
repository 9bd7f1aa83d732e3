// soundgen: synthesises every sound of the game into <out>/sounds/ as 16-bit
// 44100 Hz mono WAV files and lists them in <out>/data/sound_manifest.json.
//
//   soundgen --out DIR
#include <exception>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/soundgen/sounds.h"
#include "tools/soundgen/wav_file.h"

int main(int argc, char** argv) {
  // Bad arguments exit with 2, while a failure during generation exits with 1, so a calling script
  // can tell them apart.
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::cerr << "usage: soundgen --out DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[2];
  try {
    const std::vector<SoundRecipe> recipes = AllSounds();
    std::vector<std::future<double>> made;
    // Each task holds references to `out` and to an element of `recipes`, so `recipes` must not
    // change while tasks run. Futures from std::async wait in their destructor, and `made` is
    // destroyed before `recipes`, so the references stay valid even when an exception unwinds this
    // block.
    for (const SoundRecipe& r : recipes)
      made.push_back(std::async(std::launch::async, [&out, &r] {
        synth::Samples s = r.make(r.variant);
        synth::Normalise(s, r.peak);
        WriteWav(out / "sounds" / (r.name + ".wav"), s);
        return static_cast<double>(s.size()) / synth::kRate;
      }));
    nlohmann::json manifest = {{"sampleRate", synth::kRate}, {"sounds", nlohmann::json::array()}};
    // Collecting in recipe order keeps the manifest order fixed, whichever task finishes first.
    // get() rethrows a task's exception here, before the manifest is opened, so a failed sound
    // leaves the manifest unwritten.
    for (std::size_t i = 0; i < recipes.size(); ++i)
      manifest["sounds"].push_back({{"name", recipes[i].name},
                                    {"path", "sounds/" + recipes[i].name + ".wav"},
                                    {"seconds", made[i].get()},
                                    {"loop", recipes[i].loop}});
    const std::filesystem::path file = out / "data" / "sound_manifest.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream json(file);
    json << manifest.dump(1) << '\n';
    if (!json) throw std::runtime_error(file.string() + ": cannot write");
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
