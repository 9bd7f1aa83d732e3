// artgen: draws every picture of the game into the packed-resources folder
// and writes the art manifest beside them; with --web-icons also the web
// page's icons into a folder of their own.
//
//   artgen --out DIR [--web-icons DIR] [--contact-sheet FILE [--only PREFIX]]
#include <cairo.h>

#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/art_set.h"
#include "tools/artgen/families.h"

namespace {

int Usage() {
  std::cerr << "usage: artgen --out DIR [--web-icons DIR] [--contact-sheet FILE [--only PREFIX]]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, webIcons, sheet, only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--out")
      out = argv[++i];
    else if (arg == "--web-icons")
      webIcons = argv[++i];
    else if (arg == "--contact-sheet")
      sheet = argv[++i];
    else if (arg == "--only")
      only = argv[++i];
    else
      return Usage();
  }
  if (out.empty()) return Usage();

  try {
    ArtSet art(out);
    const std::vector<void (*)(ArtSet&)> families = {DrawFruits,  DrawBombAndItems, DrawHeroes,   DrawPlaces,
                                                     DrawEffects, DrawLettering,    DrawInterface,  DrawAppIcon,
                                                     DrawAdverts, DrawWatchButton};
    // Families draw on separate surfaces, so they run side by side.
    std::vector<std::future<void>> running;
    for (auto family : families) running.push_back(std::async(std::launch::async, family, std::ref(art)));
    for (auto& f : running) f.get();
    DrawAvatars(art);
    art.WriteManifest();
    if (!sheet.empty()) art.WriteContactSheet(sheet, only);
    if (!webIcons.empty()) {
      ArtSet icons(webIcons);
      DrawWebAppIcons(icons);
    }
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << '\n';
    return 1;
  }
  // Lets leak checkers see that Cairo's font caches are released too.
  cairo_debug_reset_static_data();
  return 0;
}
