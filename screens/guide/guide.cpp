#include "screens/guide/guide.h"

#include <climits>

#include "engine/io/preference_store.h"

namespace {

constexpr int Bit(GuideHint hint) { return 1 << static_cast<int>(hint); }

}  // namespace

int Guide::SeenBits(const engine::PreferenceStore& prefs) {
  // A stored value of another type or a negative one is read as nothing seen.
  return prefs.GetIntWithin(const_keyHintsSeen, 0, INT_MAX, 0);
}

bool Guide::Seen(const engine::PreferenceStore& prefs, GuideHint hint) { return (SeenBits(prefs) & Bit(hint)) != 0; }

void Guide::MarkSeen(engine::PreferenceStore& prefs, GuideHint hint) {
  const int seen = SeenBits(prefs);
  if ((seen & Bit(hint)) == 0) prefs.SetInt(const_keyHintsSeen, seen | Bit(hint));
}

void Guide::ShowAgain(engine::PreferenceStore& prefs) { prefs.DeleteKey(const_keyHintsSeen); }

std::string Guide::Text(GuideHint hint, const GuideFigures& figures) {
  // Lines of at most about 25 letters: at the 12-point floor of a short
  // landscape window they still fit the width of the play field.
  const std::string seconds = std::to_string(figures.powerUpSeconds) + " s";
  switch (hint) {
    case GuideHint::FruitInReach:
      return "TAP RIGHT to jump across\nand slash the fruit";
    case GuideHint::Turn:
      return "TAP LEFT to turn around\nand run to the fruit";
    case GuideHint::Bomb:
      return "Don't slash bombs! Each\none costs " + std::to_string(figures.bombSeconds) + " seconds";
    case GuideHint::PowerUpItem:
      return "Slash the glowing item\nfor a power-up";
    case GuideHint::Freeze:
      return "FREEZE: everything slows\ndown for " + seconds;
    case GuideHint::Frenzy:
      return "FRENZY: a shower of fruit\nfor " + seconds;
    case GuideHint::DoubleScore:
      return "DOUBLE SCORE: each fruit\ncounts twice for " + seconds;
    case GuideHint::Combo:
      return "COMBO! Slash several\nfruits in one jump";
    case GuideHint::Multiplier:
      return "Coin multiplier! Keep\nslashing on every jump";
  }
  return {};
}
