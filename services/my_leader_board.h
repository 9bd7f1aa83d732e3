// The online leaderboard panel, on the service hub's scene object: it asks
// the game backend for the top entries of "Score_LeaderBoard", lists the
// other players' entries in rank order in its rows and the player's own
// entry (the one whose "userId" is the player's) in the `me` row, then asks
// for the player's standing: "You: #12 of 340" under the rows, and the own
// entry in the `me` row when it is outside the top. The panel, its rows and
// its notices are scene content.
//
// The panel is in one of five states, each telling what is true: connecting
// (the leaderboard button waits for the login), unreachable (the backend did
// not answer, answered with an error or with what cannot be read: "Can't
// reach the leaderboard" with a retry button), empty (the backend answered
// an empty board: "No scores yet"), alone (the player's entry is the only
// one: it says so, with a way to invite friends, in place of empty rows) or
// the rows.
//
// Each opening starts a new session: the answer of an earlier load, and a
// leaderboard button's wait for the login that an opening or closing has
// overtaken, are dropped, so every entry is listed once however often the
// panel was asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "services/item_leader_board.h"

namespace engine {
class RectTransform;
}
namespace engine {
class Text;
}
namespace sdk {
struct LeaderboardDataResponse;
struct StandingResponse;
}

class MyLeaderBoard : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_shortCode = "Score_LeaderBoard";
  static constexpr int const_entryCount = 10;
  /// Rows are 80 units high with 20 between them.
  static constexpr float const_rowStep = 100, const_rowGap = 20;

  struct LeaderBoardItem {
    std::string name;
    std::string score;
    std::string image;  // the avatar's address
    int rank = 0;
    std::string userId;  // whose entry: its replay is downloaded by it
  };

  /// The other players' entries of the last load, in rank order once shown.
  std::vector<LeaderBoardItem> loadedEntries;
  /// The player's own entry of the last load.
  std::optional<LeaderBoardItem> me_data;

  engine::Ref<ItemLeaderBoard> me;
  std::vector<engine::Ref<ItemLeaderBoard>> otherPlayers;
  engine::Ref<engine::SceneObject> notfound;
  engine::Ref<engine::SceneObject> leaderBoardPanel;
  engine::Ref<engine::RectTransform> content;
  /// Shown while the leaderboard button waits for the login.
  engine::Ref<engine::SceneObject> connecting;
  /// Shown when the board cannot be had; holds the retry button.
  engine::Ref<engine::SceneObject> unreachable;
  /// Shown in place of the rows when the player's entry is the board's only one.
  engine::Ref<engine::SceneObject> alone;
  /// The player's standing ("You: #12 of 340"), shown once it is known.
  engine::Ref<engine::Text> standing;

  /// Opens the panel and loads the entries.
  void loadLeaderBoard();
  /// Closes the panel; a load or a wait for the login still running is dropped.
  void hide();

  /// Opens the panel with the connecting notice and returns the session a
  /// waiting leaderboard button holds: the wait lasts while it is current.
  int ShowConnecting();
  /// The open panel says the leaderboard cannot be reached, in place of any
  /// other notice.
  void ShowUnreachable();
  bool IsCurrent(int session) const { return open_ && session == session_; }
  /// Whether the panel is open (not closed or closing).
  bool isOpen() const { return open_; }
  bool isConnecting() const { return open_ && connecting && connecting->activeSelf(); }
  bool isUnreachable() const { return open_ && unreachable && unreachable->activeSelf(); }
  bool isAlone() const { return open_ && alone && alone->activeSelf(); }

 private:
  void OpenEmpty();
  void OnLeaderboardData(const sdk::LeaderboardDataResponse& response);
  /// Reads the answer's entries into loadedEntries and me_data; false at the first
  /// entry that cannot be read.
  bool ReadEntries(const sdk::LeaderboardDataResponse& response);
  void ShowRows();
  void OnStanding(const sdk::StandingResponse& response);
  /// The player's own entry from the standing, out of the others' rows.
  void TakeOwnEntry(const sdk::StandingResponse& response);

  int session_ = 0;
  bool open_ = false;
};
