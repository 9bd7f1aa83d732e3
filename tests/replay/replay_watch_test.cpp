// What the watch buttons refuse before opening a window: a download that is
// no replay, and a replay of other game content.
#include "replay/replay_watch.h"

#include <gtest/gtest.h>

#include "replay_format/content_version.h"
#include "replay_format/replay.h"

namespace {

TEST(ReplayWatchTest, RefusesWhatThisBuildCannotPlayWithAClearLine) {
  Replay own;
  own.contentVersion = ContentVersion();
  own.frames = {{0.05f, {}}};
  Replay other = own;
  other.contentVersion ^= 1;
  EXPECT_EQ(ReplayWatch::Refusal(EncodeReplay(own)), "");
  EXPECT_EQ(ReplayWatch::Refusal(EncodeReplay(other)),
            "This replay was recorded with another version of the game and cannot be shown");
  EXPECT_EQ(ReplayWatch::Refusal("<html>not found</html>"), "This replay cannot be played (not a replay: it does "
                                                            "not begin as a replay does)");
}

}  // namespace
