// The program's ReplayViewer: it downloads an entry's replay through the
// scene's game backend, checks it (format, content version), keeps it in
// the player's data directory under replays/, and plays it in a window of
// its own (`lanecutter --replay FILE`, started without a shell) so the game
// the player was in stays as it was.
#pragma once

#include <filesystem>

#include "services/replay_viewer.h"

namespace engine {
class Scene;
}  // namespace engine

class ReplayWatch : public ReplayViewer {
 public:
  ReplayWatch(engine::Scene& scene, std::filesystem::path dataDirectory)
      : scene_(scene), dataDirectory_(std::move(dataDirectory)) {}

  void Watch(const std::string& userId, std::function<void(const std::string& error)> done) override;

  /// The reason `bytes` cannot be watched with this build, or "".
  static std::string Refusal(const std::string& bytes);

 private:
  engine::Scene& scene_;
  std::filesystem::path dataDirectory_;
};
