#include "engine/io/asset_root.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path& Root() {
  static std::filesystem::path root;  // resolved once: the packed resources do not move during a run
  return root;
}

}  // namespace

std::filesystem::path FindAssetRoot(const std::filesystem::path& executableDirectory) {
  // The build tree keeps them beside the game; test and benchmark binaries
  // live one folder below it; an installed game finds them under the same
  // prefix as its bin folder, wherever that prefix is.
  const std::filesystem::path candidates[] = {
      executableDirectory / "assets",
      executableDirectory.parent_path() / "assets",
      executableDirectory.parent_path() / "share" / "lanecutter" / "assets",
  };
  std::error_code ec;
  for (const auto& dir : candidates)
    if (std::filesystem::is_directory(dir, ec)) return dir;
  return candidates[0];
}

const std::filesystem::path& AssetRoot() {
  std::filesystem::path& root = Root();
  if (root.empty()) {
    const char* env = std::getenv("LANECUTTER_ASSETS");
    if (env && *env) {
      root = env;
    } else {
      root = FindAssetRoot(ExecutableDirectory());
    }
  }
  return root;
}

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

}  // namespace engine
