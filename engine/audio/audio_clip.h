// A sound to play: its name, its length in seconds and the samples the audio
// backend decoded from its file. Clips are shared: sources hold them, the
// packed resources cache them.
#pragma once

#include <memory>
#include <string>

namespace engine {

/// What a backend keeps of a decoded clip (nothing, for the silent one).
class DecodedSound {
 public:
  virtual ~DecodedSound() = default;
};

class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds, std::unique_ptr<DecodedSound> sound)
      : name_(std::move(name)), length_(lengthSeconds), sound_(std::move(sound)) {}

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const DecodedSound* sound() const { return sound_.get(); }

 private:
  std::string name_;
  double length_;
  std::unique_ptr<DecodedSound> sound_;
};

}  // namespace engine
