// A test scene for the advert components that download: web requests with
// short time-outs, a texture source, a recording link opener, a screen and
// the running platform, all provided as in the game. Frames are stepped with
// a short pause so the web worker can finish, bounded in count.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/io/web_requests.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite_assets.h"
#include "tests/support/test_scene.h"

namespace testing_support {

struct AdvertWebScene {
  engine::WebRequests web{{2'000, 3'000, 2, 64 * 1024, 2 << 20, 1024}};
  engine::PixelTextureSource textures;
  engine::RecordingLinkOpener links;
  engine::Resources resources{engine::AssetRoot()};
  engine::Application app{links, resources};
  engine::Screen screen;
  TestScene t;

  AdvertWebScene() {
    web.SetTextureSource(&textures);
    t.scene.Provide(&web);
    t.scene.AddSystem(web);
    t.scene.Provide<engine::TextureSource>(&textures);
    t.scene.Provide<engine::LinkOpener>(&links);
    t.scene.Provide(&resources);
    t.scene.Provide(&app);
    t.scene.Provide(&screen);
  }

  /// Steps frames of `dt` until `done` holds, at most `maxFrames`; whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 400, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      t.scene.Step(dt);
    }
    return done();
  }
};

}  // namespace testing_support
