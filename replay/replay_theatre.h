// Plays a downloaded replay in the game's own window, over every screen.
// The replay runs in a runtime of its own (ReplayRun), stepped in the game's
// frames on the game's thread, its scene made current only while it steps
// (Scene::CurrentScope), so it needs no thread and plays in a page built
// without them. It draws offscreen, and only the last frame of each step;
// this component, on a canvas above everything, shows that frame as the
// recorded times come, with a caption naming whose game it is and its score,
// a back button (ReplayBackButton), a speed button (ReplaySpeedButton:
// ×1, ×2, ×4 and round again) and a skip button (ReplaySkipButton: on to
// the game's end at once). A moment after the replay's game over, or at a
// tap on the back button, it closes and the screen beneath (the leaderboard
// panel) is as it was. The taps on it reach nothing below.
//
// Recorded frames are played by their recorded times, never by how long
// the machine takes, so a headless run shows the same frames on any
// machine; a skip plays a bounded number of them per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "replay_format/replay.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Scene;
class Text;
class Texture;
}  // namespace engine

class ReplayRun;

class ReplayTheatre : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Seconds the last frame stays before the theatre closes by itself.
  static constexpr float kLingerSeconds = 2.5f;
  /// Recorded frames a skip plays in one of the game's frames.
  static constexpr int kSkipFramesPerFrame = 600;

  /// Builds the theatre in `scene` and starts playing `replay` (one of this
  /// build's content version); `title` names whose game it is. A theatre
  /// already open is closed first.
  static ReplayTheatre& Open(engine::Scene& scene, Replay replay, std::string title);
  ~ReplayTheatre() override;

  /// Back to the screen beneath.
  void Close();
  /// The next speed: ×1, ×2, ×4, then ×1 again.
  void NextSpeed();
  /// Plays on to the end at once.
  void Skip();

  int64_t framesShown() const { return framesShown_; }
  int64_t frameCount() const;
  /// The replay's score as its game stands now.
  int score() const { return score_; }
  bool ended() const { return ended_; }
  /// Recorded seconds played per second watched.
  int speed() const { return speed_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  /// Plays the recorded frames up to `frames`, drawing the last of them.
  void PlayTo(size_t frames);
  void ShowCaption();

  // The replay first: the run reads it for its whole life.
  std::unique_ptr<Replay> replay_;
  std::unique_ptr<ReplayRun> run_;
  std::string title_;
  engine::Ref<engine::Image> screen_;
  engine::Ref<engine::Text> caption_;
  engine::Ref<engine::Text> speedCaption_;
  std::shared_ptr<engine::Texture> frame_;
  std::vector<uint32_t> pixels_;
  size_t due_ = 0;         // recorded frames whose time has come
  double dueSeconds_ = 0;  // their recorded time
  double watched_ = 0;     // recorded seconds the watching has reached
  int64_t framesShown_ = 0;
  int score_ = 0;
  int speed_ = 1;
  bool skipping_ = false;
  bool ended_ = false;
  float linger_ = kLingerSeconds;
};
