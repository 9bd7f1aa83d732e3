// What each value of the "backend" setting gives.
#include "services/sdk/backend_choice.h"

#include <gtest/gtest.h>
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/io/web_requests.h"
#include "services/sdk/embedded_backend.h"
#include "services/sdk/http_backend.h"
#include "tests/support/temp_dir.h"

namespace {

// The setting is only text, so the cast on the returned object is what shows which backend was
// made.
TEST(BackendChoiceTest, EachSettingGivesItsBackendAndABadOneFallsBackWithAnError) {
  testing_support::TempDir data;
  engine::PreferenceStore prefs;
  engine::WebRequests web;
  engine::Log::Capture log;
  const auto embedded = sdk::MakeBackendSdk("embedded", data.path(), web, prefs);
  EXPECT_NE(dynamic_cast<sdk::EmbeddedBackend*>(embedded.get()), nullptr);
  // A closing slash is accepted and does not appear twice in the avatar address below.
  const auto http = sdk::MakeBackendSdk("http://127.0.0.1:9/", data.path(), web, prefs);
  ASSERT_NE(dynamic_cast<sdk::HttpBackend*>(http.get()), nullptr);
  EXPECT_EQ(http->AvatarAddress(0), "http://127.0.0.1:9/v1/avatars/0.png");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // An unsupported scheme, a path after the host, a missing host and a misspelt word. Each still
  // yields a working embedded backend and logs one error, hence four in total.
  for (const char* bad : {"ftp://host", "http://host/path", "http://", "embeded"}) {
    const auto fallback = sdk::MakeBackendSdk(bad, data.path(), web, prefs);
    EXPECT_NE(dynamic_cast<sdk::EmbeddedBackend*>(fallback.get()), nullptr) << bad;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "using the embedded backend"), 4u);
}

}  // namespace
