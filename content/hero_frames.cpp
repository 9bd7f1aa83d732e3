/*
 * Turns a hero's frame lists into picture names, animation clips and a trigger-driven controller.
 * The clips reach the pictures by path, so the child objects must bear the names PictureNames
 * returns, and each clip of a hero needs that same full list.
 */
#include "content/hero_frames.h"

#include <algorithm>
#include <filesystem>

#include "content/art_library.h"
#include "content/world_kit.h"

namespace content {

namespace {

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

std::vector<std::string> PictureNames(const HeroArt& look) {
  std::vector<std::string> names;
  for (const FrameAnimation* frames : {&look.run, &look.jump, &look.sit})
    for (const std::string& path : frames->frames) {
      std::string name = Stem(path);
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  return names;
}

std::string IdlePicture(const HeroArt& look) { return look.sit.frames.empty() ? "" : Stem(look.sit.frames.back()); }

std::shared_ptr<engine::AnimationClip> FrameClip(const char* name, const FrameAnimation& frames,
                                                 const std::vector<std::string>& pictures, const std::string& folder,
                                                 bool loop) {
  // The rate must not be zero. At 10 frames per second, 4 frames make a 0.4 s clip with keys at 0,
  // 0.1, 0.2 and 0.3, so the last frame also gets its full time.
  const float frameTime = 1 / frames.framesPerSecond;
  auto clip = MakeClip(name, frameTime * static_cast<float>(frames.frames.size()), loop);
  // Each picture gets a curve, even one this clip never shows: its zero keys switch off what
  // another state left visible.
  for (const std::string& picture : pictures) {
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i < frames.frames.size(); ++i)
      keys.push_back({frameTime * static_cast<float>(i), Stem(frames.frames[i]) == picture ? 1.0f : 0.0f});
    if (keys.empty()) keys.push_back({0, 0});
    clip->Curve(folder + "/" + picture, engine::AnimatedProperty::Active, std::move(keys));
  }
  return clip;
}

std::shared_ptr<engine::AnimatorController> TriggeredStates(
    const std::vector<std::pair<std::string, std::shared_ptr<engine::AnimationClip>>>& states) {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const auto& [state, clip] : states) controller->Trigger(state).State(state, clip);
  // Walking backwards adds the later states' transitions first: sit, run, jump gives jump, run,
  // sit.
  for (auto it = states.rbegin(); it != states.rend(); ++it) {
    const std::string& state = it->first;
    const engine::AnimatorCondition when{engine::AnimatorConditionMode::If, state};
    controller->Transition({"", state, {when}});
    controller->Transition({state, state, {when}});
  }
  return controller;
}

}  // namespace content
