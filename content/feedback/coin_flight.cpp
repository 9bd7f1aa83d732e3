/*
 * Compares the game manager's coin total with the last one seen on each LateUpdate, launches idle
 * coins for a rise, then moves those in flight and eases the counter's bump. A coin object's
 * active flag marks it as busy, and flights_ holds its start and age at the same index as in
 * coins. The coins must therefore be filled in before OnEnable sizes flights_.
 */
#include "content/feedback/coin_flight.h"

#include <algorithm>

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"
#include "game/player/player_control.h"

namespace content {

namespace {

constexpr float kBumpSeconds = 0.18f;
constexpr float kBumpPeak = 1.18f;

// Canvas position of the parent's lower-left corner. It is subtracted from canvas positions
// because the coins are anchored there.
engine::Vec2 Corner(engine::SceneObject& object) {
  engine::SceneObject* parent = object.parent();
  if (!parent) return {};
  const engine::Rect area = engine::UiRect(*parent).canvasRect();
  return {area.x, area.y};
}

}  // namespace

const engine::TypeInfo& CoinFlight::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<CoinFlight>("content.CoinFlight")
                                           .Base(engine::Behaviour::Type())
                                           .Field("seconds", &CoinFlight::seconds)
                                           .Field("stagger", &CoinFlight::stagger)
                                           .Field("most", &CoinFlight::most);
  return info;
}

void CoinFlight::OnEnable() {
  flights_.resize(coins.size());
  const GameManager* gm = GameManager::Instance();
  // Starting from the current total keeps coins earned earlier from flying when the HUD appears.
  coinsSeen_ = gm ? gm->coinLevel : 0;
  for (const auto& coin : coins)
    if (coin) coin->SetActive(false);
}

int CoinFlight::inFlight() const {
  return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const engine::Ref<engine::SceneObject>& c) {
    return c && c->activeSelf();
  }));
}

engine::Vec2 CoinFlight::HeroOnCanvas() {
  const GameManager* gm = GameManager::Instance();
  const engine::Camera* camera = engine::Camera::main();
  const engine::Screen* screen = scene().Service<engine::Screen>();
  const engine::Canvas* canvas = engine::UiRect(gameObject()).rootCanvas();
  if (!gm || !gm->player || !camera || !screen || !canvas || canvas->scaleFactor() <= 0) return {};
  const engine::Vec2 pixels = camera->WorldToScreenPoint(gm->player->transform().position());
  const float scale = canvas->scaleFactor();
  // Flips y to count from the bottom, then converts to canvas units: on a screen 1920 high, pixel
  // y 1500 at scale factor 2 gives 210.
  return {pixels.x / scale, (static_cast<float>(screen->height) - pixels.y) / scale};
}

void CoinFlight::Launch(int count) {
  const engine::Vec2 from = HeroOnCanvas();
  int launched = 0;
  for (size_t i = 0; i < coins.size() && launched < count; ++i) {
    engine::SceneObject* coin = coins[i].Get();
    if (!coin || coin->activeSelf()) continue;  // busy: a full set lets the rest go
    // Negative ages stagger the stream: with 0.07 the third coin starts at -0.14 and waits that
    // many seconds.
    flights_[i] = {from, -stagger * static_cast<float>(launched)};
    coin->SetActive(true);
    coin->SetAsLastSibling();
    engine::UiRect(*coin).anchoredPosition = from - Corner(*coin);
    coin->transform().SetLocalScale({0, 0, 1});  // shown once it leaves
    ++launched;
  }
}

void CoinFlight::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  if (gm) {
    if (gm->coinLevel > coinsSeen_ && gm->isPlaying) {
      const int earned = gm->coinLevel - coinsSeen_;
      Launch(ReducedMotion(scene().prefs()) ? 1 : std::min(earned, most));
    }
    // Followed even outside play, so coins gained there are absorbed without a flight, and a drop
    // in the total lowers the mark for the next rise.
    coinsSeen_ = gm->coinLevel;
  }
  // Unscaled, so the flights keep their pace whatever the game's time scale is.
  const float dt = scene().time().unscaledDeltaTime();
  const engine::Vec2 to = counter ? engine::UiRect(*counter).canvasRect().Center() : engine::Vec2{};
  for (size_t i = 0; i < coins.size(); ++i) {
    engine::SceneObject* coin = coins[i].Get();
    if (!coin || !coin->activeSelf()) continue;
    Flight& flight = flights_[i];
    flight.age += dt;
    if (flight.age < 0) continue;
    const float t = std::min(flight.age / seconds, 1.0f);
    if (t >= 1) {
      coin->SetActive(false);
      bumpAge_ = 0;
      continue;
    }
    // Leaves with a little hop upwards, then speeds into the counter.
    const float eased = t * t;
    const engine::Vec2 straight = engine::Lerp(flight.from, to, eased);
    // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the hop adds at most 120 canvas
    // units and the coin still lands exactly on the counter.
    const float hop = 120 * 4 * t * (1 - t);
    engine::UiRect(*coin).anchoredPosition = engine::Vec2{straight.x, straight.y + hop} - Corner(*coin);
    const float size = 1 - 0.35f * t;
    coin->transform().SetLocalScale({size, size, 1});
  }
  if (engine::SceneObject* plate = counter.Get()) {
    bumpAge_ = std::min(bumpAge_ + dt, kBumpSeconds);
    // Falls from 1.18 at the moment of landing through 1.09 after 0.09 s to 1, where the clamp on
    // bumpAge_ holds it.
    const float k = 1 + (kBumpPeak - 1) * (1 - bumpAge_ / kBumpSeconds);
    plate->transform().SetLocalScale({k, k, 1});
  }
}

}  // namespace content
