/*
 * Builds the effect on an inactive object and activates it once its references are set, then
 * checks its layer, text and colour.
 */
#include "game/effects/add_time_effect.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/render/text_mesh.h"
#include "tests/support/test_scene.h"

namespace {

TEST(AddTimeEffectTest, SignAndColourFollowTheTimeAndItDrawsAboveThePlayfield) {
  testing_support::TestScene t;
  auto& obj = t.scene.CreateObject("AddTime");
  obj.SetActive(false);
  auto& mesh = obj.AddComponent<engine::TextMesh>();
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  auto& effect = obj.AddComponent<AddTimeEffect>();
  effect.text = &renderer;
  effect.textMes = &mesh;
  obj.SetActive(true);
  EXPECT_EQ(renderer.sortingLayerName, "UI");

  const struct {
    int time;
    const char* text;
    bool removal;
  } cases[] = {{-10, "-10", true}, {0, "0", false}, {15, "15", false}, {INT_MIN, "-2147483648", true}};
  for (const auto& c : cases) {
    effect.SetText(c.time);
    EXPECT_EQ(mesh.text, c.text);
    EXPECT_EQ(mesh.color, c.removal ? effect.timeColorDelete : effect.timeColorAdd) << c.time;
  }
}

}  // namespace
