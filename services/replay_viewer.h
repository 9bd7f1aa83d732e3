// Shows a leaderboard entry's replay on screen: the leaderboard panel's watch
// buttons ask the scene's ReplayViewer service (the program provides one in
// windowed runs) to download an entry's replay and play it. A replay of
// other game content, or one that cannot be had, is refused with a line
// the panel can show.
#pragma once

#include <functional>
#include <string>

class ReplayViewer {
 public:
  virtual ~ReplayViewer() = default;
  /// `done` (in the frame loop) gets "" once the replay plays, else why not.
  virtual void Watch(const std::string& userId, std::function<void(const std::string& error)> done) = 0;
};
