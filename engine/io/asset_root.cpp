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

const std::filesystem::path& AssetRoot() {
  std::filesystem::path& root = Root();
  if (root.empty()) {
    const char* env = std::getenv("LANECUTTER_ASSETS");
    if (env && *env) {
      root = env;
    } else {
      // Test and benchmark binaries live one folder below the executable's.
      const auto dir = ExecutableDirectory();
      root = std::filesystem::exists(dir / "assets") ? dir / "assets" : dir.parent_path() / "assets";
    }
  }
  return root;
}

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

}  // namespace engine
