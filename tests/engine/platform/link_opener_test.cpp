/*
 * Checks which links may be opened, and how the application passes links on, records a quit
 * request and frees unused resources. A recording opener stands in for the platform, so the tests
 * can read back what was opened. A link is listed only when it passes the checks and the launch
 * succeeds.
 */
#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogLevel;

TEST(LinkOpener, OpensOnlyWellFormedHttpAndHttpsLinks) {
  const char* opened[] = {
      "https://play.google.com/store/apps/details?id=com.example.lanes",
      "http://example.com",
      "HTTPS://Example.com:8443/path#frag",
      "https://user@example.com/",
      "https://[2001:db8::1]/x",
      "https://example.com/search?q=a%20b",
  };
  // Covers a missing or different scheme, an empty host, spaces, a line break, characters such as
  // $ in the host, and an unclosed bracket.
  const char* refused[] = {
      "",
      "example.com",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/file",
      "market://details?id=com.example",
      "https://",
      "https:///path",
      "https://exa mple.com/",
      "https://example.com/\nsecond line",
      "https://example.com/; rm -rf ~",
      "https://ex$ample.com/",
      "https://[::1/x",
  };
  engine::RecordingLinkOpener links;
  engine::Log::Capture log;
  for (const char* url : opened) EXPECT_TRUE(links.OpenURL(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(links.OpenURL(url)) << url;
  // Stops the test on a wrong count, as the loop below indexes up to this size.
  ASSERT_EQ(links.opened().size(), std::size(opened));
  // Links are recorded as given, so the upper-case scheme and host stay as they are.
  for (size_t i = 0; i < std::size(opened); ++i) EXPECT_EQ(links.opened()[i], opened[i]);
  EXPECT_EQ(log.Count(LogLevel::Error, "Link not opened"), std::size(refused));  // one line each
  // The total equals the refusals, so accepted links log nothing.
  EXPECT_EQ(log.Lines().size(), std::size(refused));
}

TEST(Application, OpensLinksQuitsAndCollectsGarbage) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "data/a.json", std::string("{}"));
  engine::Resources resources(dir.path());
  // The application goes on using the opener and the resources after construction, so both are
  // declared before it and outlive it.
  engine::RecordingLinkOpener links;
  engine::Application app(links, resources);

  EXPECT_EQ(app.platform(), engine::RuntimePlatform::LinuxPlayer);
  app.SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(engine::EnumName(app.platform()), "IPhonePlayer");

  EXPECT_TRUE(app.OpenURL("https://example.com"));
  EXPECT_EQ(links.opened().size(), 1u);

  EXPECT_FALSE(app.quitRequested());
  app.Quit();
  // Quitting only raises a flag for others to act on; the application stays usable below.
  EXPECT_TRUE(app.quitRequested());

  // Returns the name instead of parsing the file, since only the resource's lifetime matters here.
  resources.SetLoader<std::string>({".json"}, [](const std::filesystem::path&, const std::string& name, std::string*) {
    return std::make_shared<std::string>(name);
  });
  auto held = resources.Load<std::string>("data/a");
  // The pointer in held keeps the resource loaded; once it is reset, the next collection frees
  // that one.
  EXPECT_EQ(app.CollectGarbage(), 0u);
  held.reset();
  EXPECT_EQ(app.CollectGarbage(), 1u);
  EXPECT_EQ(resources.loadedCount(), 0u);
}

}  // namespace

namespace {

/// A platform that cannot start its browser.
class FailingOpener : public engine::LinkOpener {
 protected:
  // Replaces only the launch step, so a well-formed link still passes the checks in OpenURL and
  // fails here.
  bool Launch(const std::string&) override { return false; }
};

TEST(LinkOpener, ALinkThePlatformFailedToOpenIsNotListedAsOpened) {
  FailingOpener links;
  EXPECT_FALSE(links.OpenURL("https://example.com/rate"));
  EXPECT_TRUE(links.opened().empty());
}

}  // namespace
