// `lanecutter-server admin`: the operator's commands against the store the
// server itself is pointed at (the same --db, --postgres or --config), run
// once and exiting:
//
//   entries PLAYER           the player's ranked scores and replays (CSV)
//   remove-score PLAYER      their score and replay leave the board
//   ban PLAYER, unban PLAYER their posts are refused (403, "code": "banned")
//   export                   the whole board, best first (CSV)
//   delete-player PLAYER     the player and everything of theirs
//
// PLAYER is a user id as the board and the export show it; --board NAME
// picks another board than Score_LeaderBoard. Exit 0 when done, 1 when the
// player is unknown or the store fails, 2 for a bad command line; one line
// on standard error says why.
#pragma once

#include <string>
#include <vector>

namespace server {

/// `args` follow the word "admin". Output goes to standard output.
int RunAdminCommand(const std::vector<std::string>& args);

/// One CSV field: quoted when it holds a comma, quote or line break, and a
/// text a spreadsheet would read as a formula (= + - @ first) is led by a
/// quote mark so that it stays text.
std::string CsvField(const std::string& text);

}  // namespace server
