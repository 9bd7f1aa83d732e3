#include "screens/guide/guide.h"

#include <gtest/gtest.h>

#include "engine/io/preference_store.h"

namespace {

// Each hint is its own bit: marking one keeps the others as they were, a
// stored value the guide cannot use reads as nothing seen, and ShowAgain
// forgets them all.
TEST(GuideTest, HintsSeenAreKeptOneBitEachAndShowAgainForgetsThem) {
  engine::PreferenceStore prefs;
  EXPECT_FALSE(Guide::Seen(prefs, GuideHint::FruitInReach));
  Guide::MarkSeen(prefs, GuideHint::Bomb);
  Guide::MarkSeen(prefs, GuideHint::Multiplier);
  Guide::MarkSeen(prefs, GuideHint::Bomb);
  EXPECT_EQ(prefs.GetInt(Guide::const_keyHintsSeen), (1 << 2) | (1 << 8));
  for (int i = 0; i < kGuideHintCount; ++i) {
    const auto hint = static_cast<GuideHint>(i);
    EXPECT_EQ(Guide::Seen(prefs, hint), hint == GuideHint::Bomb || hint == GuideHint::Multiplier) << i;
    EXPECT_FALSE(Guide::Text(hint, {}).empty()) << i;
  }
  Guide::ShowAgain(prefs);
  EXPECT_EQ(Guide::SeenBits(prefs), 0);
  EXPECT_FALSE(prefs.HasKey(Guide::const_keyHintsSeen));

  for (auto set : {+[](engine::PreferenceStore& p) { p.SetInt(Guide::const_keyHintsSeen, -4); },
                   +[](engine::PreferenceStore& p) { p.SetString(Guide::const_keyHintsSeen, "all"); }}) {
    set(prefs);
    EXPECT_EQ(Guide::SeenBits(prefs), 0);
    Guide::MarkSeen(prefs, GuideHint::Turn);
    EXPECT_EQ(Guide::SeenBits(prefs), 1 << 1);
  }
}

TEST(GuideTest, TheHintsQuoteTheGamesFigures) {
  const GuideFigures figures{7, 12};
  EXPECT_NE(Guide::Text(GuideHint::Bomb, figures).find("7 seconds"), std::string::npos);
  EXPECT_NE(Guide::Text(GuideHint::Freeze, figures).find("12 s"), std::string::npos);
}

}  // namespace
