/*
 * Checks that `ParseAbsoluteLink` accepts http and https links in either letter case, and refuses
 * relative paths, other schemes, missing hosts, spaces and line breaks.
 */
#include "services/sdk/social_sdk.h"

#include <gtest/gtest.h>

namespace {

using Kivo::NativePlugin::ParseAbsoluteLink;

TEST(SocialSdkTest, OnlyAbsoluteHttpLinksParse) {
  for (const char* good : {"http://a", "https://play.example/store?id=1", "HTTPS://Host.example/x#y"})
    EXPECT_TRUE(ParseAbsoluteLink(good)) << good;
  for (const char* bad : {"", "a", "/relative", "file:///etc/passwd", "https://", "https:///x", "https://@x",
                          "https://a b", "https://a\n", "mailto:x@y"})
    EXPECT_FALSE(ParseAbsoluteLink(bad)) << bad;
}

}  // namespace
