// What the game draws over play in the world (the running power-up's title,
// bar and "x2" marker, the lost seconds of a bomb) stays above the hero on
// the upper lane and above every thrown piece, so none of it hides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "game/effects/effect_ui.h"
#include "game/flow/game_manager.h"
#include "game/flow/time_game_play.h"
#include "game/player/player_control.h"
#include "tests/support/game_scene_world.h"

namespace {

struct Span {
  float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
  void Add(float low, float high) {
    bottom = std::min(bottom, low);
    top = std::max(top, high);
  }
};

/// The rows of a sprite's rectangle that hold visible pixels, as fractions
/// from its bottom: pictures keep transparent margins.
struct VisibleRows {
  float low = 0, high = 0;
};
VisibleRows Visible(const engine::Sprite& s) {
  const engine::Texture& picture = *s.texture;
  const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
  const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
  auto rowShows = [&](int row) {
    for (int x = x0; x < x0 + w; ++x)
      if (picture.GetPixel(x, y0 + row).a > 0.1f) return true;
    return false;
  };
  int first = 0, last = h - 1;  // rows from the top
  while (first < h && !rowShows(first)) ++first;
  while (last > first && !rowShows(last)) --last;
  if (first >= h) return {};
  return {static_cast<float>(h - 1 - last) / static_cast<float>(h), static_cast<float>(h - first) / static_cast<float>(h)};
}

/// The world heights a sprite's visible pixels cover.
void AddSprite(Span& span, const engine::SpriteRenderer& renderer, std::map<const engine::Sprite*, VisibleRows>& seen) {
  if (!renderer.sprite || !renderer.enabled() || !renderer.gameObject().activeInHierarchy()) return;
  const engine::Sprite& s = *renderer.sprite;
  auto known = seen.find(&s);
  if (known == seen.end()) known = seen.emplace(&s, Visible(s)).first;
  const float height = s.rect.height / s.pixelsPerUnit * std::abs(renderer.transform().lossyScale().y);
  const float low = renderer.transform().position().y - s.pivot.y * height;
  span.Add(low + known->second.low * height, low + known->second.high * height);
}

/// A centred text's line: its font size in pixels of characterSize / 10
/// units, with room for accents and descenders.
void AddText(Span& span, const engine::TextMesh& text) {
  if (text.text.empty() || !text.gameObject().activeInHierarchy()) return;
  const float line = 1.2f * static_cast<float>(text.fontSize) * text.characterSize / 10 *
                     std::abs(text.transform().lossyScale().y);
  const float middle = text.transform().position().y;
  span.Add(middle - line / 2, middle + line / 2);
}

struct HudClearanceTest : ::testing::Test, testing_support::GameSceneWorld {
  std::map<const engine::Sprite*, VisibleRows> seen;
  engine::SceneObject& Find(const char* name) {
    engine::SceneObject* object = t.scene.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  /// What the power-up display and the added-time numbers cover now.
  Span Overlays() {
    Span span;
    engine::SceneObject& display = Find("PowerUpDisplay");
    for (auto* renderer : display.GetComponentsInChildren<engine::SpriteRenderer>())
      if (renderer->gameObject().name() != "glow") AddSprite(span, *renderer, seen);  // the border frames the view
    for (auto* text : display.GetComponentsInChildren<engine::TextMesh>()) AddText(span, *text);
    t.scene.ForEachObjectOfType<engine::TextMesh>([&](engine::TextMesh* text) {
      if (text->gameObject().parent() && text->gameObject().parent()->name().rfind("AddTime", 0) == 0) AddText(span, *text);
    });
    return span;
  }
  /// What the hero and the thrown pieces cover now.
  Span Play() {
    Span span;
    for (engine::SceneObject* piece : t.scene.FindGameObjectsWithTag("Fruit"))
      for (auto* renderer : piece->GetComponentsInChildren<engine::SpriteRenderer>()) AddSprite(span, *renderer, seen);
    for (engine::SceneObject* hero : t.scene.FindGameObjectsWithTag("Player"))
      for (auto* renderer : hero->GetComponentsInChildren<engine::SpriteRenderer>()) AddSprite(span, *renderer, seen);
    return span;
  }
};

TEST_F(HudClearanceTest, PowerUpAndLostSecondsStayAboveTheHeroOnTheUpperLaneAndEveryThrow) {
  Find("PlayButton").GetComponent<engine::Button>()->onClick.Invoke();
  t.RunSeconds(1);
  GameManager::Instance()->DoubleScore();
  Span overlays, play;
  // A game's throws, the hero on the upper lane from the second second on.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    if (frame == 60) Find("GameClock").GetComponent<TimeGamePlay>()->AddTime(-10);
    if (frame == 90) GameManager::Instance()->DoubleScore();
    PlayerControl* hero = t.scene.FindObjectOfType<PlayerControl>();
    if (hero && hero->transform().position().y < 0) hero->Jump();
    t.Run(1);
    const Span now = Overlays();
    overlays.Add(now.bottom, now.top);
    const Span thrown = Play();
    play.Add(thrown.bottom, thrown.top);
  }
  ASSERT_LT(overlays.bottom, overlays.top) << "nothing of the power-up showed";
  EXPECT_GT(play.top, 2.5f) << "the hero never reached the upper lane";
  EXPECT_GT(overlays.bottom, play.top);
}

}  // namespace
