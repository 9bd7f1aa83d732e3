#include "engine/io/asset_root.h"

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

/// The root once settled; the packed resources do not move during a run.
struct SettledRoot {
  std::mutex mutex;
  std::filesystem::path root;
};

SettledRoot& Settled() {
  static SettledRoot settled;
  return settled;
}

}  // namespace

std::filesystem::path FindAssetRoot(const ApplicationDescription& application,
                                    const std::filesystem::path& executableDirectory) {
  if (!application.assetsVariable.empty()) {
    const char* named = std::getenv(application.assetsVariable.c_str());
    if (named && *named) return named;
  }
  // The build tree keeps them beside the program; test and benchmark
  // binaries live one folder below it; an installed program finds them
  // under the same prefix as its bin folder, wherever that prefix is.
  std::vector<std::filesystem::path> candidates = {
      executableDirectory / "assets",
      executableDirectory.parent_path() / "assets",
  };
  if (!application.folderName.empty())
    candidates.push_back(executableDirectory.parent_path() / "share" / application.folderName / "assets");
  std::error_code ec;
  for (const auto& dir : candidates)
    if (std::filesystem::is_directory(dir, ec)) return dir;
  return candidates[0];
}

std::filesystem::path FindAssetRoot(const ApplicationDescription& application) {
  return FindAssetRoot(application, ExecutableDirectory());
}

std::filesystem::path AssetRoot() {
  SettledRoot& settled = Settled();
  std::lock_guard<std::mutex> lock(settled.mutex);
  if (settled.root.empty()) settled.root = FindAssetRoot({});
  return settled.root;
}

void SetAssetRoot(std::filesystem::path root) {
  SettledRoot& settled = Settled();
  std::lock_guard<std::mutex> lock(settled.mutex);
  settled.root = std::move(root);
}

}  // namespace engine
