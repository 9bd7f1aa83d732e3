// Libraries opened on first use: found functions, and the reasons given
// when a library or a function is missing.
#include "engine/platform/lazy_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VersionFunction = const char*();

TEST(LazyLibraryTest, FindsALibrarysFunctionAndNamesWhatIsMissing) {
  engine::LazyLibrary zlib("libz.so.1");
  std::string reason;
  VersionFunction* version = zlib.Find<VersionFunction>("zlibVersion", &reason);
  // Stops the test here on failure, since the next check calls through the pointer.
  ASSERT_NE(version, nullptr) << reason;
  // Only the leading digit is compared, so any 1.x release of zlib passes.
  EXPECT_EQ(std::string(version()).substr(0, 1), "1");

  EXPECT_EQ(zlib.Find<VersionFunction>("noSuchFunction", &reason), nullptr);
  EXPECT_EQ(reason, "libz.so.1 has no function noSuchFunction");

  engine::LazyLibrary missing("liblanecutter-missing.so.9");
  EXPECT_EQ(missing.Find<VersionFunction>("zlibVersion", &reason), nullptr);
  EXPECT_NE(reason.find("liblanecutter-missing.so.9"), std::string::npos) << reason;
  // Without this the text left by the first failed call would satisfy the last check, even if the
  // second call wrote no reason.
  reason.clear();
  EXPECT_EQ(missing.Find<VersionFunction>("zlibVersion", &reason), nullptr);
  EXPECT_NE(reason.find("liblanecutter-missing.so.9"), std::string::npos) << "the reason stays for later calls";
}

}  // namespace
