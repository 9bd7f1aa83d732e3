// Copies of pictures scaled once to the size they are drawn at, with their
// tint applied, for SDL's software renderer: it scales a picture per screen
// pixel on every draw (through scratch pictures when it blends or tints), and
// tints per pixel at three times the cost of a plain blend, while a ready copy
// goes to the screen 1:1, as a row copy or a plain blend. A copy is made when
// a picture is asked for at one size and tint again in the same or the next
// frame (a size that changes every frame, as in an animation, would only
// churn copies; a tint that does, as in a fade, is drawn from an untinted
// copy, tinted as it is drawn), and is freed when it goes unused for a while
// or when its source changes; a window resize so makes new copies. Copies
// hold at most a budget of bytes; past it, pictures are drawn as before. A
// turned quad (a spinning sprite) is drawn from a copy of its own size,
// rotated as a whole: SDL fills two textured triangles per pixel at four
// times the cost.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/render/quad_sink.h"

namespace engine {

class ScaledCopies {
 public:
  /// Where an upright quad lands, as SDL's software renderer places it.
  struct Placement {
    SDL_Rect area;    // the part of the source picture, in its pixels
    SDL_Rect screen;  // where it goes, in whole screen pixels
  };
  /// The placement of `corners` showing `uv` of a `width` x `height` picture,
  /// when they form an upright rectangle that scales or tints its part (a
  /// quad drawn 1:1 and untinted, rotated, mirrored or empty gains nothing).
  static std::optional<Placement> Place(const Quad& corners, Rect uv, int width, int height, SDL_Color tint);

  /// Where a turned (or mirrored) rectangle lands: its copy's size, and
  /// where and how SDL_RenderCopyEx draws that copy.
  struct Turned {
    SDL_Rect area;   // the part of the source picture, in its pixels
    SDL_FRect screen;  // the unturned rectangle, its centre the quad's
    double degrees;  // clockwise on the screen
    SDL_RendererFlip flip;
  };
  /// The placement of `corners` showing `uv` when they form a rectangle that
  /// is not upright (a skewed quad, or an upright one, has none).
  static std::optional<Turned> PlaceTurned(const Quad& corners, Rect uv, int width, int height);

  /// Bytes the copies may hold at once.
  static constexpr std::ptrdiff_t kBudgetBytes = 24 << 20;
  /// Frames a copy is kept unused.
  static constexpr uint64_t kKeepFrames = 30;

  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  /// A copy to draw 1:1 in place of `source`'s `area` at `width` x `height`
  /// pixels tinted by `tint`.
  struct Copy {
    SDL_Texture* texture = nullptr;  // null: none (yet), draw the source itself
    bool tinted = false;             // the tint is in it: draw it untinted
  };
  /// The copy with the tint in it; while there is none, as for a tint that
  /// changes every frame (a fade), the untinted copy of that size.
  Copy Get(SDL_Texture* source, const SDL_Rect& area, int width, int height, SDL_Color tint);
  /// Whether a copy of `source` exists.
  bool HasCopiesOf(const SDL_Texture* source) const;
  /// Frees the copies of `source`, which is about to be rewritten or freed.
  void Forget(const SDL_Texture* source);
  /// Ends a frame: what went unused for kKeepFrames frames is freed.
  void EndFrame();

  int copies() const { return copies_; }
  std::ptrdiff_t bytes() const { return bytes_; }

 private:
  struct Key {
    const SDL_Texture* source;
    int x, y, w, h, width, height;
    Uint32 tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* copy = nullptr;  // null while only asked for once
    uint64_t lastUsed = 0;
    bool failed = false;  // SDL could not make it: the source is drawn itself
  };

  /// The copy with exactly `tint` in it, made now if it was asked for just before.
  SDL_Texture* Find(SDL_Texture* source, const SDL_Rect& area, int width, int height, SDL_Color tint);
  SDL_Texture* Make(SDL_Texture* source, const SDL_Rect& area, int width, int height, SDL_Color tint);
  void Free(SDL_Texture* copy);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  uint64_t frame_ = 0;
  int copies_ = 0;
  std::ptrdiff_t bytes_ = 0;
};

}  // namespace engine
