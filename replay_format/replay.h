// A replay: everything a game (or a whole run) of the game took from outside,
// so that the same program plays it again frame for frame. The random seed,
// the screen size, the player's numeric preferences at the start (bank,
// best, owned items, choices; texts such as profiles and tokens never enter
// a replay), the time of every frame as played and every input event of
// every frame (pointer positions as fractions of the screen). `score` and
// `games` say what it claims at its end: the score on the game manager, and
// the games that reached game over.
//
// A game's replay (what the game keeps and posts) starts where its game
// does, whatever the run did before: a fresh scene with the preferences and
// screen of that moment, a few frames on home, then the game started with
// the seed it drew (every game reseeds the generator) and its hero placed
// where the game found it. Its frames run from
// the one the game began in to its game over, so its size follows the game,
// not the session. A run's replay (--record) starts at program start.
//
// The file is a small header (magic, format version, content version, sizes,
// a CRC-32 over all of it) and a zlib-compressed body. Decoding trusts
// nothing: every count is bounded and every failure has its own reason.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/io/preference_store.h"

struct ReplayEvent {
  engine::InputEvent::Kind kind = engine::InputEvent::Kind::Down;
  int64_t pointer = 0;
  double x = 0, y = 0;  // fractions of the screen's width and height
  engine::Key key = engine::Key::Unknown;
  std::string text;
};

struct ReplayFrame {
  float frameTime = 0;
  std::vector<ReplayEvent> events;
};

enum class ReplayStart : uint8_t { Run = 0, Game = 1 };

/// Where a game's hero stood as the game began and which way it faced: the
/// game manager's HeroStart as recorded (the format knows no game).
struct ReplayHero {
  engine::Vec3 position{};
  bool isUp = false;
  bool isRight = false;
  int state = 0;  // the hero's state number
};

struct Replay {
  /// 3: a game's owner and drawn seed; 2: replays of one game (read as
  /// nobody's); those of format 1 began at program start.
  static constexpr uint16_t kFormatVersion = 3;
  static constexpr uint16_t kOldestFormatVersion = 2;
  uint64_t contentVersion = 0;
  ReplayStart start = ReplayStart::Run;
  uint64_t seed = 1;  // the run's seed, or the game's
  /// Who played each game, in the order the games began: the owner digest
  /// its seed was bound to, empty for nobody's (its seed is then the one
  /// drawn); backend/replay_owner.h says why. A game's replay has its one.
  std::vector<std::string> owners;
  /// A game's seed as drawn, before it was bound to its owner.
  uint64_t seedDrawn = 1;
  ReplayHero hero;    // a game's: where its hero began
  int width = 540;
  int height = 960;
  std::map<std::string, engine::PrefValue, std::less<>> prefs;  // ints and floats only
  int32_t score = 0;
  int32_t games = 0;
  std::vector<ReplayFrame> frames;

  double Seconds() const;
};

/// Bounds of what a reader takes: a 180 s game with its menus and pauses
/// fits well inside. The server takes replays of the same bounds.
struct ReplayLimits {
  size_t maxFileBytes = 96 * 1024;
  size_t maxBodyBytes = 4 * 1024 * 1024;
  size_t maxFrames = 120000;
  double maxSeconds = 480;
  size_t maxEventsPerFrame = 256;
  size_t maxPrefs = 256;
  size_t maxGames = 4096;
};

/// Bounds of a replay played from a local file (`--replay`), above all a
/// whole run that `--record` wrote, which lasts as long as the run did: they
/// bound only memory, at about six days of frames at 60 a second, so that
/// what the program records it also plays. The server keeps ReplayLimits{}.
ReplayLimits LocalReplayLimits();

std::string EncodeReplay(const Replay& replay);

enum class ReplayError {
  Truncated,
  NotAReplay,
  WrongFormatVersion,
  TooLarge,
  ChecksumMismatch,
  Corrupted,
  TooLong,
};
/// A short reason for people ("truncated: ...").
const char* ReplayErrorName(ReplayError error);

struct ReplayRefusal {
  ReplayError error;
  std::string reason;  // one line
};

/// The replay, or why it is refused. Never reads past `bytes`.
std::variant<Replay, ReplayRefusal> DecodeReplay(std::string_view bytes, const ReplayLimits& limits = {});
/// The content version in the header alone (no checks beyond its size and
/// magic): a server refuses another version before anything else.
std::variant<uint64_t, ReplayRefusal> PeekReplayContentVersion(std::string_view bytes);
