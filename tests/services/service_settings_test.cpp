/*
 * Checks that `FacebookIntegrate` takes each link from `data/services.json` only if it is an
 * http(s) address, and otherwise keeps its built-in one.
 */
#include "services/service_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/asset_root.h"
#include "services/facebook_integrate.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Kivo::NativePlugin;

TEST(ServiceSettingsTest, LinksComeFromTheSettingsWhenTheyAreHttpAddresses) {
  const std::filesystem::path saved = engine::AssetRoot();
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  engine::SetAssetRoot(dir.path());
  // Built before the file is written, so it holds the built-in links to compare with. The second
  // object must come after the file, and both before the asset root is set back, as the settings
  // are looked up under the current root.
  const FacebookIntegrate builtIn;
  std::ofstream(dir / "data" / "services.json")
      << R"({"linkAndroid": "https://store.example/lc", "linkIOS": "file:///etc/passwd", "linkAppFb": 7})";
  const FacebookIntegrate configured;
  engine::SetAssetRoot(saved);

  EXPECT_EQ(configured.linkAndroid, "https://store.example/lc");
  EXPECT_EQ(configured.linkIOS, builtIn.linkIOS) << "not an http(s) address";
  EXPECT_EQ(configured.linkAppFb, builtIn.linkAppFb) << "not a text";
  EXPECT_EQ(configured.linkPicture, builtIn.linkPicture) << "absent";
  for (const std::string* link : {&builtIn.linkAndroid, &builtIn.linkIOS, &builtIn.linkPicture, &builtIn.linkAppFb})
    EXPECT_TRUE(ParseAbsoluteLink(*link)) << *link;
}

}  // namespace
