// Which backend user each local profile of a device is: nobody's games and
// the first profile are the device's own (as an installation from before
// profiles had users keeps its entry), every other profile its own user
// with its own owner digest and keys, the same in every run.
#include "services/online_profile.h"

#include <gtest/gtest.h>

#include "backend/replay_owner.h"
#include "backend/validation.h"
#include "engine/io/preference_store.h"
#include "services/sdk/device_id.h"

namespace {

TEST(OnlineProfileTest, NobodyIsTheDevicesOwnWithoutAnOwnerAndClaimsNothing) {
  engine::PreferenceStore prefs;
  const OnlineProfile nobody = OnlineProfileOf(prefs, "");
  EXPECT_EQ(nobody.profileId, "");
  EXPECT_EQ(nobody.owner, "");
  EXPECT_EQ(nobody.bestScoreKey, "FBSCORE");
  EXPECT_EQ(nobody.bestReplayKey, "BestScoreReplay");
  EXPECT_FALSE(prefs.HasKey(kDeviceProfileKey));
  EXPECT_EQ(BestReplayKeyOf(prefs, ""), "BestScoreReplay");
}

TEST(OnlineProfileTest, TheFirstProfileKeepsTheDevicesUserAndEveryOtherIsItsOwn) {
  // An installation from before: a device id, a best score and a profile logged in.
  engine::PreferenceStore prefs;
  prefs.SetString(sdk::kDeviceIdKey, "lc-0123456789abcdef0123456789abcdef");
  prefs.SetInt("FBSCORE", 4810);
  const OnlineProfile ada = OnlineProfileOf(prefs, "ada-id");
  EXPECT_EQ(ada.profileId, "") << "the first profile is the device's own user";
  EXPECT_EQ(ada.owner, backend::ReplayOwner("lc-0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(ada.bestScoreKey, "FBSCORE");
  EXPECT_EQ(ada.bestReplayKey, "BestScoreReplay");

  const OnlineProfile cyd = OnlineProfileOf(prefs, "cyd-id");
  const OnlineProfile eve = OnlineProfileOf(prefs, "eve-id");
  EXPECT_EQ(cyd.profileId, "cyd-id");
  EXPECT_EQ(cyd.owner, backend::ReplayOwner(sdk::ProfileDeviceId("lc-0123456789abcdef0123456789abcdef", "cyd-id")));
  for (const OnlineProfile* other : {&cyd, &eve}) {
    EXPECT_NE(other->owner, ada.owner);
    EXPECT_NE(other->bestScoreKey, "FBSCORE");
    EXPECT_NE(other->bestReplayKey, "BestScoreReplay");
    EXPECT_EQ(BestReplayKeyOf(prefs, other->owner), other->bestReplayKey);
  }
  EXPECT_NE(cyd.owner, eve.owner);
  EXPECT_NE(cyd.bestScoreKey, eve.bestScoreKey);
  EXPECT_EQ(BestReplayKeyOf(prefs, ada.owner), "BestScoreReplay");

  // The claim holds in later runs, whoever asks first then.
  const OnlineProfile cydAgain = OnlineProfileOf(prefs, "cyd-id");
  EXPECT_EQ(cydAgain.owner, cyd.owner);
  EXPECT_EQ(cydAgain.bestScoreKey, cyd.bestScoreKey);
  EXPECT_EQ(OnlineProfileOf(prefs, "ada-id").profileId, "");
}

TEST(OnlineProfileTest, AProfilesDeviceIdIsAValidIdOfItsOwnForEachDeviceAndProfile) {
  const std::string a = "lc-0123456789abcdef0123456789abcdef", b = "lc-fedcba9876543210fedcba9876543210";
  EXPECT_EQ(sdk::ProfileDeviceId(a, ""), a);
  const std::string ids[] = {sdk::ProfileDeviceId(a, "p1"), sdk::ProfileDeviceId(a, "p2"),
                             sdk::ProfileDeviceId(b, "p1")};
  for (const std::string& id : ids) {
    EXPECT_TRUE(backend::IsValidDeviceId(id)) << id;
    EXPECT_EQ(id.find("p1"), std::string::npos) << "no profile id in it";
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], ids[2]);
  EXPECT_EQ(sdk::ProfileDeviceId(a, "p1"), ids[0]);
}

}  // namespace
