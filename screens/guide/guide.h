// The first-game guide's memory and wording: the hints it gives once each,
// at the moment they matter, and which of them this player has seen. The
// seen ones are kept in the preferences ("GuideHintsSeen", one bit per
// hint), so each shows once per profile whatever the runs in between.
// ShowAgain forgets them all: the settings panel's "guide again" row calls it.
#pragma once

#include <string>

namespace engine {
class PreferenceStore;
}

/// What the guide explains; the values are the bits of "GuideHintsSeen" and
/// never change.
enum class GuideHint {
  FruitInReach = 0,  // a fruit above or below the hero: tap right to jump and slash
  Turn = 1,          // a fruit behind the hero: tap left to turn
  Bomb = 2,          // the first bomb thrown: what slashing it costs
  PowerUpItem = 3,   // the first power-up item thrown
  Freeze = 4,        // what each power-up did, once it was slashed
  Frenzy = 5,
  DoubleScore = 6,
  Combo = 7,         // the first jump that slashed several fruits
  Multiplier = 8,    // the first coin multiplier
};
inline constexpr int kGuideHintCount = 9;

/// The numbers the hints quote, from the game's tuning.
struct GuideFigures {
  int bombSeconds = 10;
  int powerUpSeconds = 10;
};

class Guide {
 public:
  static constexpr const char* const_keyHintsSeen = "GuideHintsSeen";

  /// The hints this player has seen, one bit per hint.
  static int SeenBits(const engine::PreferenceStore& prefs);
  static bool Seen(const engine::PreferenceStore& prefs, GuideHint hint);
  static void MarkSeen(engine::PreferenceStore& prefs, GuideHint hint);
  /// Forgets every hint seen: the next games give them again.
  static void ShowAgain(engine::PreferenceStore& prefs);

  /// What the hint says, in one or two short lines.
  static std::string Text(GuideHint hint, const GuideFigures& figures);
};
