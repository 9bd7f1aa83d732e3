/*
 * Decides each frame whether a hint is due and runs the banner that shows it. LateUpdate either
 * ages the hint on show or reads the seen bits and asks NextDue for another, which Show then puts
 * up and marks as seen. Slashed power-ups arrive between frames through PowerUpSlashed and wait as
 * bits in pendingPowerUps_. The other hints are read from the game manager and the pieces in the
 * scene, so they are due only while their condition holds.
 */
#include "screens/guide/first_game_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection_json.h"
#include "engine/io/preference_store.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/player/player_control.h"
#include "screens/guide/power_up_note.h"

namespace {

// One bit for each hint: nine hints give 512 - 1 = 511.
constexpr int kAllSeen = (1 << kGuideHintCount) - 1;

/// The hints whose moment is a piece in flight, by priority.
constexpr GuideHint kPieceHints[] = {GuideHint::Bomb, GuideHint::PowerUpItem, GuideHint::FruitInReach,
                                     GuideHint::Turn};
constexpr GuideHint kPowerUpHints[] = {GuideHint::Freeze, GuideHint::Frenzy, GuideHint::DoubleScore};

float LaneY(const engine::Ref<engine::SceneObject>& point, float fallback) {
  return point ? point->transform().position().y : fallback;
}

}  // namespace

const engine::TypeInfo& FirstGameGuide::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FirstGameGuide>("FirstGameGuide")
                                           .Base(engine::Behaviour::Type())
                                           .Field("showSeconds", &FirstGameGuide::showSeconds)
                                           .Field("reach", &FirstGameGuide::reach);
  return info;
}

void FirstGameGuide::OnEnable() {
  // Power-ups slashed before the guide was last switched off are dropped, not explained late.
  pendingPowerUps_ = 0;
  Hide();
}

void FirstGameGuide::Awake() {
  GuideFigures figures;
  if (const GameManager* gm = GameManager::Instance()) {
    figures.bombSeconds = gm->timeBoom;
    figures.powerUpSeconds = gm->timeEffect;
  }
  // Room for the longest hint is reserved once, so the copy in Show fits without growing the
  // label's string.
  size_t longest = 0;
  for (int i = 0; i < kGuideHintCount; ++i) {
    texts_[static_cast<size_t>(i)] = Guide::Text(static_cast<GuideHint>(i), figures);
    longest = std::max(longest, texts_[static_cast<size_t>(i)].size());
  }
  if (engine::Text* text = label.Get()) text->text.reserve(longest);
}

void FirstGameGuide::OnDisable() { Hide(); }

void FirstGameGuide::PowerUpSlashed(GuideHint kind) {
  // Frenzy has the value 5, so it sets bit 32. Several power-ups can wait together; NextDue takes
  // them in the order of kPowerUpHints, not in the order they were slashed.
  if (Unseen(kind)) pendingPowerUps_ |= 1 << static_cast<int>(kind);
}

void FirstGameGuide::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isPlaying) {
    if (showing_) Hide();  // a hint belongs to play: gone at the game over
    return;
  }
  if (showing_) {
    elapsed_ += scene().time().deltaTime();
    if (elapsed_ >= showSeconds) {
      // The next hint is looked for on the following frame at the earliest.
      Hide();
      return;
    }
    // The floor keeps a fade time of zero from dividing by zero.
    const float fade = std::max(fadeSeconds, 1e-3f);
    // The nearer end of the showing sets the alpha. With 4.5 s shown and a 0.25 s fade, 0.125 s
    // gives 0.5, the middle stays at 1, and 4.4 s gives 0.4.
    SetAlpha(std::clamp(std::min(elapsed_, showSeconds - elapsed_) / fade, 0.0f, 1.0f));
    return;
  }
  // Read again each frame (a look-up in memory): the settings panel may
  // have asked for the guide again while the game was paused.
  seen_ = Guide::SeenBits(scene().prefs());
  if ((seen_ & kAllSeen) == kAllSeen) return;  // a player who has seen it all costs no scan
  GuideHint due;
  if (NextDue(due)) Show(due);
}

// Needs a live game manager, which LateUpdate has checked before calling. `due` is written only
// when the result is true.
bool FirstGameGuide::NextDue(GuideHint& due) {
  for (GuideHint hint : kPowerUpHints)
    if ((pendingPowerUps_ & (1 << static_cast<int>(hint))) && Unseen(hint)) {
      due = hint;
      return true;
    }
  const GameManager* gm = GameManager::Instance();
  if (Unseen(GuideHint::Multiplier) && gm->xCoin >= 2) {
    due = GuideHint::Multiplier;
    return true;
  }
  if (Unseen(GuideHint::Combo) && gm->combo > 0) {
    due = GuideHint::Combo;
    return true;
  }
  const PlayerControl* hero = gm->player.Get();
  if (!hero) return false;
  for (GuideHint hint : kPieceHints)
    if (Unseen(hint) && PieceMoment(hint, hero)) {
      due = hint;
      return true;
    }
  return false;
}

// Looks through the pieces in the scene for one that fits the hint; a single match is enough.
bool FirstGameGuide::PieceMoment(GuideHint hint, const PlayerControl* hero) const {
  const bool running = hero->state == PlayerControl::StatePlayer::run;
  // The turn is taught once the jump has been: two lessons at once are none.
  if ((hint == GuideHint::FruitInReach || hint == GuideHint::Turn) && !running) return false;
  if (hint == GuideHint::Turn && Unseen(GuideHint::FruitInReach)) return false;
  const engine::Vec3 at = hero->transform().position();
  // A missing lane point falls back to the hero's own y. With both missing, top equals bottom and
  // no piece counts as in play.
  const float upper = LaneY(hero->pointUp, at.y), lower = LaneY(hero->pointDown, at.y);
  const float top = std::max(upper, lower), bottom = std::min(upper, lower);
  const float facing = hero->isRight ? 1.0f : -1.0f;
  bool found = false;
  scene().ForEachObjectOfType<Fruit>([&](Fruit* piece) {
    if (found) return;
    const engine::SceneObject& object = piece->gameObject();
    const engine::Vec3 p = object.transform().position();
    if (p.y <= bottom || p.y >= top) return;  // only pieces between the lanes are in play
    const bool bomb = object.CompareTag("Boom");
    const bool item = object.GetComponent<PowerUpNote>() != nullptr;
    // Positive in front of the hero, negative behind. A hero at x 2 facing left with a fruit at x
    // 4 gives -2, which lies between -0.9 and -3, so with the default reach and behind the turn
    // hint is due.
    const float ahead = (p.x - at.x) * facing;
    switch (hint) {
      case GuideHint::Bomb: {
        // An exploding bomb has switched its collider off: it was slashed already.
        const auto* collider = object.GetComponent<engine::CircleCollider2D>();
        found = bomb && collider && collider->enabled();
        break;
      }
      case GuideHint::PowerUpItem:
        found = item;
        break;
      case GuideHint::FruitInReach:
        found = !bomb && !item && std::fabs(p.x - at.x) < reach;
        break;
      case GuideHint::Turn:
        found = !bomb && !item && ahead < -reach && ahead > -behind;
        break;
      default:
        break;
    }
  });
  return found;
}

void FirstGameGuide::Show(GuideHint hint) {
  if (engine::Text* text = label.Get()) text->text = texts_[static_cast<size_t>(hint)];
  // Marked when it appears, not when it ends, so a hint cut short by the game over does not come
  // back.
  Guide::MarkSeen(scene().prefs(), hint);
  // The local copy must follow at once: it is not read again while a hint shows, and
  // PowerUpSlashed tests it in that time.
  seen_ |= 1 << static_cast<int>(hint);
  pendingPowerUps_ &= ~(1 << static_cast<int>(hint));
  showing_ = true;
  elapsed_ = 0;
  if (engine::SceneObject* shownBanner = banner.Get()) {
    shownBanner->SetActive(true);
    shownBanner->SetAsLastSibling();
  }
  // Starts invisible; LateUpdate raises the alpha from the next frame on.
  SetAlpha(0);
}

void FirstGameGuide::Hide() {
  showing_ = false;
  if (engine::SceneObject* shownBanner = banner.Get()) shownBanner->SetActive(false);
}

void FirstGameGuide::SetAlpha(float alpha) {
  if (engine::SceneObject* shownBanner = banner.Get())
    shownBanner->ForEachComponentInChildren<engine::Graphic>(false,
                                                             [alpha](engine::Graphic* g) { g->SetRenderedAlpha(alpha); });
}
