// The program's ReplayViewer: it downloads an entry's replay through the
// scene's game backend, checks it (format, content version), keeps a copy in
// the player's data directory under replays/ (for `lanecutter --replay`),
// and plays it in the game's window (ReplayTheatre), over the screen the
// player was on, which stays as it was.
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
