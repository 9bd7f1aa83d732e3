// Plays a downloaded replay in the game's own window, over every screen.
// The replay runs in a runtime of its own on a worker thread (the game's
// class-wide operations act on the current scene of their thread, so a
// second game scene needs a thread of its own) and draws its frames
// offscreen; this component, on a canvas above everything, shows each frame
// as its recorded time comes, with a caption and a back button
// (ReplayBackButton). A moment after the replay's game over, or at a tap on
// the back button, it closes and the screen beneath (the leaderboard panel)
// is as it was. The taps on it reach nothing below.
//
// Each frame waits (bounded) for the worker to reach the frames due, so a
// headless run shows the same frames on any machine.
#pragma once

#include <memory>
#include <string>

#include "replay_format/replay.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Scene;
class Text;
class Texture;
}  // namespace engine

class ReplayTheatre : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Seconds the last frame stays before the theatre closes by itself.
  static constexpr float kLingerSeconds = 2.5f;

  /// Builds the theatre in `scene` and starts playing `replay` (one of this
  /// build's content version). A theatre already open is closed first.
  /// Throws std::system_error where no thread can be started (a page built
  /// without threads), before anything is built.
  static ReplayTheatre& Open(engine::Scene& scene, Replay replay, std::string title);
  ~ReplayTheatre() override;

  /// Back to the screen beneath.
  void Close();

  int64_t framesShown() const { return framesShown_; }
  int64_t frameCount() const;
  /// The replay's score as its game stands now.
  int score() const { return score_; }
  bool ended() const { return ended_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Worker;
  void ShowFrame();

  std::unique_ptr<Worker> worker_;
  std::string title_;
  engine::Ref<engine::Image> screen_;
  engine::Ref<engine::Text> caption_;
  std::shared_ptr<engine::Texture> frame_;
  size_t due_ = 0;         // recorded frames whose time has come
  double dueSeconds_ = 0;  // their recorded time
  double watched_ = 0;     // real seconds since it opened
  int64_t framesShown_ = 0;
  int score_ = 0;
  bool ended_ = false;
  float linger_ = kLingerSeconds;
};
