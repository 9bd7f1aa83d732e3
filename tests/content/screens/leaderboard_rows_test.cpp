// The leaderboard's rows in the real scene keep every text inside the row,
// whatever the backend sends: long scores, wide names, names of any length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/item_leader_board.h"
#include "services/my_leader_board.h"
#include "tests/support/game_scene_world.h"

namespace {

// Stands in for the renderer: it keeps the corners of each quad and drops texture and colour,
// since the test asks only where the text lands.
struct Recorder : engine::QuadSink {
  std::vector<engine::Quad> quads;
  void Draw(const engine::Texture&, const engine::Quad& corners, engine::Rect, engine::Color) override {
    quads.push_back(corners);
  }
};

struct LeaderboardRowsTest : ::testing::Test, testing_support::GameSceneWorld {
  engine::FontLibrary fonts;
  // The draw context takes this by reference, so the fixture holds it for as long as a test draws.
  std::shared_ptr<engine::Texture> white = engine::Texture::Create(1, 1);
};

TEST_F(LeaderboardRowsTest, EveryTextOfARowIsDrawnInsideTheRow) {
  MyLeaderBoard* board = t.scene.FindObjectOfType<MyLeaderBoard>();
  ASSERT_NE(board, nullptr);
  // Panel and row are both switched on before the row's rectangle is read.
  board->leaderBoardPanel->SetActive(true);
  ItemLeaderBoard& row = *board->otherPlayers.front();
  row.gameObject().SetActive(true);
  struct Entry {
    const char* what;
    std::string rank, name, score;
  };
  // The entries run from a plain one to a 300-character name beside an 8-digit score, so each
  // column meets text far wider than usual.
  const Entry entries[] = {
      {"an ordinary entry", "1", "Ada", "5990"},
      {"an 8-digit score", "2", "Bo", "12345678"},
      {"a name of 20 wide characters", "3", std::string(20, 'W'), "910"},
      {"a 300-character name", "10", std::string(300, 'm'), "99999999"},
  };
  const engine::Rect area = engine::UiRect(row.gameObject()).screenRect();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    row.SetText("rank", e.rank);
    row.SetText("name", e.name);
    row.SetText("score", e.score);
    for (const char* part : {"rank", "name", "score"}) {
      SCOPED_TRACE(part);
      // A new recorder for each part keeps the quad count below about that one text.
      Recorder drawn;
      engine::UiDrawContext context{drawn, &fonts, *white};
      row.gameObject().FindChild(part)->GetComponent<engine::Text>()->DrawGraphic(context);
      // A text arrives as a single quad, and the assertion also guards the call to front() on the
      // next line.
      ASSERT_EQ(drawn.quads.size(), 1u);
      for (const engine::Vec2 corner : drawn.quads.front()) {
        EXPECT_GE(corner.x, area.x);
        EXPECT_LE(corner.x, area.x + area.width);
        EXPECT_GE(corner.y, area.y);
        EXPECT_LE(corner.y, area.y + area.height);
      }
    }
    // Fitting may change only what is drawn: after the 300-character name is squeezed into the
    // row, GetText still returns all 300.
    EXPECT_EQ(row.GetText("name"), e.name) << "the entry itself stays whole";
  }
}

}  // namespace
