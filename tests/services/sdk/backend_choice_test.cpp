// The "backend" setting: where it is read and what each value gives.
#include "services/sdk/backend_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/io/web_requests.h"
#include "services/sdk/embedded_backend.h"
#include "services/sdk/http_backend.h"
#include "tests/support/temp_dir.h"

namespace {

/// Points $XDG_CONFIG_HOME at a folder for the test's length.
struct ConfigHome {
  testing_support::TempDir dir;
  std::string previous;
  bool had;
  ConfigHome() : had(getenv("XDG_CONFIG_HOME") != nullptr) {
    if (had) previous = getenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  }
  ~ConfigHome() {
    if (had) setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  void Write(const std::string& text) {
    std::filesystem::create_directories(dir / "lanecutter");
    std::ofstream(dir / "lanecutter" / "services.json") << text;
  }
};

TEST(BackendChoiceTest, TheUsersSettingWinsAndEmbeddedIsTheDefault) {
  ConfigHome home;
  EXPECT_EQ(sdk::BackendAddressSetting(), "embedded");
  home.Write(R"({"backend": "http://127.0.0.1:8080"})");
  EXPECT_EQ(sdk::BackendAddressSetting(), "http://127.0.0.1:8080");
  home.Write(R"({"backend": 5})");
  EXPECT_EQ(sdk::BackendAddressSetting(), "embedded");
  home.Write("not json");
  EXPECT_EQ(sdk::BackendAddressSetting(), "embedded");
}

TEST(BackendChoiceTest, EachSettingGivesItsBackendAndABadOneFallsBackWithAnError) {
  testing_support::TempDir data;
  engine::PreferenceStore prefs;
  engine::WebRequests web;
  engine::Log::Capture log;
  const auto embedded = sdk::MakeBackendSdk("embedded", data.path(), web, prefs);
  EXPECT_NE(dynamic_cast<sdk::EmbeddedBackend*>(embedded.get()), nullptr);
  const auto http = sdk::MakeBackendSdk("http://127.0.0.1:9/", data.path(), web, prefs);
  ASSERT_NE(dynamic_cast<sdk::HttpBackend*>(http.get()), nullptr);
  EXPECT_EQ(http->AvatarAddress(0), "http://127.0.0.1:9/v1/avatars/0.png");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  for (const char* bad : {"ftp://host", "http://host/path", "http://", "embeded"}) {
    const auto fallback = sdk::MakeBackendSdk(bad, data.path(), web, prefs);
    EXPECT_NE(dynamic_cast<sdk::EmbeddedBackend*>(fallback.get()), nullptr) << bad;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "using the embedded backend"), 4u);
}

}  // namespace
