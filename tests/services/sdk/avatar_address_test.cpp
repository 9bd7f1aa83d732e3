/*
 * Checks the conversion between an avatar's index and its address, in both directions, for a web
 * backend and for pictures packed with the game.
 */
#include "services/sdk/avatar_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/asset_root.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Kivo::NativePlugin;

TEST(AvatarAddressTest, AnHttpBackendServesTheAvatars) {
  EXPECT_EQ(AvatarAddress(2, "http://127.0.0.1:8080"), "http://127.0.0.1:8080/v1/avatars/2.png");
  // The setting's closing slash is not doubled in the address.
  EXPECT_EQ(AvatarAddress(0, "https://scores.example/"), "https://scores.example/v1/avatars/0.png");
  EXPECT_EQ(AvatarIndexOf("https://scores.example/v1/avatars/3.png", "https://scores.example"), 3);
  // An address under another host yields -1 instead of an index.
  EXPECT_EQ(AvatarIndexOf("https://elsewhere.example/v1/avatars/3.png", "https://scores.example"), -1);
}

TEST(AvatarAddressTest, TheEmbeddedBackendPointsAtThePackedPicture) {
  const std::string address = AvatarAddress(1, "embedded");
  EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
  EXPECT_NE(address.find("/avatars/1.png"), std::string::npos) << address;
  EXPECT_EQ(AvatarIndexOf(address, "embedded"), 1);
  // An unrecognised setting gives the same packed picture as "embedded".
  EXPECT_EQ(AvatarAddress(1, "not a backend"), address);
}

}  // namespace
