// The whole game scene, loaded with the packed resources of the build, for
// tests that play the real game in-process. Mix it into a test fixture.
#pragma once

#include "content/game_scene.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_assets.h"
#include "tests/support/test_scene.h"

namespace testing_support {

struct GameSceneWorld {
  engine::Log::Capture log;
  TestScene t;
  engine::Resources resources{engine::AssetRoot()};
  engine::PixelTextureSource textures;

  GameSceneWorld() {
    engine::RegisterPictureLoaders(resources, textures);
    t.scene.Provide(&resources);
    t.scene.Load(BuildGameScene);
  }
};

}  // namespace testing_support
