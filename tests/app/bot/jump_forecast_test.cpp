// The bot's forecast follows the hero's fan of rays and the pieces' flight.
#include "app/bot/jump_forecast.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60;
// From the lower lane up to the upper one, the default fan of three rays.
const JumpPath kUp{0, -2, 2, 16, 1, 3};

FlyingPiece Still(float x, float y, bool bomb = false) { return {{x, y}, {0, 0}, 0, 0.2f, bomb}; }

TEST(JumpForecastTest, CountsWhatTheRaysOfTheJumpMeet) {
  const struct {
    const char* what;
    FlyingPiece piece;
    float bombMargin;
    int fruits, bombs;
  } cases[] = {
      {"on the middle ray", Still(0, 0), 0, 1, 0},
      {"on the right ray", Still(0.5f, 0), 0, 1, 0},
      {"between two rays", Still(0.25f, 0), 0, 0, 0},
      {"beyond the upper lane", Still(0, 2.5f), 0, 0, 0},
      {"below the lane left", Still(0, -2.5f), 0, 0, 0},
      {"a bomb in the path", Still(0, 1, true), 0, 0, 1},
      {"a bomb between rays, widened", Still(0.25f, 0, true), 0.35f, 0, 1},
      {"falling into the path", {{0, 4}, {0, 0}, -60, 0.2f, false}, 0, 1, 0},
      {"flying past before the rays arrive", {{-0.8f, 1.8f}, {20, 0}, 0, 0.2f, false}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const JumpOutcome o = Forecast(kUp, {c.piece}, kFrame, 1, c.bombMargin);
    EXPECT_EQ(o.fruits, c.fruits) << c.what;
    EXPECT_EQ(o.bombs, c.bombs) << c.what;
  }
}

TEST(JumpForecastTest, ThePaceSpeedsThePiecesUp) {
  // Jumping down, the rays pass y = -1.5 about 0.23 s after take-off; a fruit
  // drifting left from x = 0.9 is near the right ray (x = 0.5) by then only
  // when the pieces fly twice as fast.
  const JumpPath down{0, 2, -2, 16, 1, 3};
  const FlyingPiece drifting{{0.9f, -1.5f}, {-1, 0}, 0, 0.1f, false};
  EXPECT_EQ(Forecast(down, {drifting}, kFrame, 1, 0).fruits, 0);
  EXPECT_EQ(Forecast(down, {drifting}, kFrame, 2, 0).fruits, 1);
  EXPECT_EQ(Forecast(down, {Still(0, 0)}, 0, 1, 0).fruits, 0);  // time stands still: no jump to forecast
}

TEST(JumpForecastTest, TheNextCrossingIsTheEarliestFruitComingDownBetweenTheLanes) {
  const FlyingPiece rising{{-1, 0}, {0, 8}, -10, 0.2f, false};        // comes down after 0.8 s
  const FlyingPiece falling{{2, 3}, {0, -2}, 0, 0.2f, false};          // enters the band after 0.5 s
  const FlyingPiece bomb{{1, 1}, {0, -1}, 0, 0.2f, true};             // in the band now, but a bomb
  const auto x = NextFruitCrossing({rising, falling, bomb}, -2, 2, 2, 1.0f / 30, 1);
  ASSERT_TRUE(x);
  EXPECT_FLOAT_EQ(*x, 2);
  EXPECT_FALSE(NextFruitCrossing({falling}, -2, 2, 0.3f, 1.0f / 30, 1));  // too far ahead
}

}  // namespace
