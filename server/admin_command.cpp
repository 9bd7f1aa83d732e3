/*
 * Runs one operator command against the store and turns its outcome into an exit code.
 * RunAdminCommand checks the command word and its arguments, resolves the store flags into
 * options, opens the store and hands both to Run. No store is opened until the command line has
 * been accepted, so a mistyped command changes nothing. Results go to standard output and failure
 * reasons to standard error through Fail, which keeps redirected CSV free of messages.
 */
#include "server/admin_command.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

#include "backend/sqlite_store.h"
#include "backend/validation.h"
#include "server/http/server_config_file.h"
#include "server/postgres/postgres_store.h"

namespace server {
namespace {

std::string Usage() {
  return "usage: lanecutter-server admin COMMAND [--db FILE | --postgres URL | --config FILE] [--board NAME]\n"
         "  entries PLAYER        the player's ranked scores and replays, as CSV\n"
         "  remove-score PLAYER   removes the player's score and replay from the board\n"
         "  ban PLAYER            refuses the player's posts (and their device's) from now on\n"
         "  unban PLAYER          lifts the ban\n"
         "  export                the board as CSV, best first: rank,userId,name,score,image\n"
         "  delete-player PLAYER  removes the player and everything kept of them\n";
}

// Hands `code` back so that a caller can report and leave in one statement: 2 for a bad command
// line, 1 for an unknown player or a failing store.
int Fail(int code, const std::string& why) {
  std::fprintf(stderr, "lanecutter-server admin: %s\n", why.c_str());
  return code;
}

const char* StateName(backend::Verification state) {
  switch (state) {
    case backend::Verification::Pending: return "pending";
    case backend::Verification::Verified: return "verified";
    case backend::Verification::Failed: return "failed";
    case backend::Verification::Unchecked: break;
  }
  return "unchecked";
}

// The command line once split up. `board` matters to remove-score and export only; the other
// commands ignore it. `storeFlags` keeps each flag followed by its value, uninterpreted, for
// LoadServerOptions.
struct AdminRequest {
  std::string command;
  std::string player;  // empty for export
  std::string board = backend::kScoreLeaderboard;
  std::vector<std::string> storeFlags;
};

// Expects a command name that RunAdminCommand has already checked: whatever matches no branch
// falls through to the export, so a new command needs its own branch above that.
int Run(const AdminRequest& r, backend::Store& store) {
  const auto unknown = [&] { return Fail(1, "no player '" + r.player + "'"); };
  if (r.command == "entries") {
    const std::vector<backend::PlayerEntry> entries = store.EntriesOf(r.player);
    // An empty list alone does not make a player unknown. One who has a device but no entries gets
    // just the header line and exit code 0.
    if (entries.empty() && !store.DeviceOf(r.player)) return unknown();
    std::printf("board,kind,score,name,verification\n");
    for (const backend::PlayerEntry& e : entries)
      std::printf("%s,%s,%lld,%s,%s\n", CsvField(e.board).c_str(), e.replay ? "replay" : "score",
                  static_cast<long long>(e.score), CsvField(e.name).c_str(), e.replay ? StateName(e.state) : "");
    return 0;
  }
  if (r.command == "remove-score") {
    if (!store.RemoveScore(r.board, r.player)) return Fail(1, "player '" + r.player + "' has no score on " + r.board);
    std::printf("removed the score of '%s' from %s\n", r.player.c_str(), r.board.c_str());
    return 0;
  }
  if (r.command == "ban" || r.command == "unban") {
    if (!store.SetBanned(r.player, r.command == "ban")) return unknown();
    std::printf("%s '%s'\n", r.command == "ban" ? "banned" : "lifted the ban on", r.player.c_str());
    return 0;
  }
  if (r.command == "delete-player") {
    if (!store.DeleteUser(r.player)) return unknown();
    std::printf("deleted '%s' and everything kept of them\n", r.player.c_str());
    return 0;
  }
  // export
  std::printf("rank,userId,name,score,image\n");
  int rank = 0;
  // Asks for the largest count an int holds, to get the whole board. The rank is the row's
  // position counted from 1, so two equal scores still get different ranks.
  for (const backend::LeaderboardRow& row : store.Top(r.board, std::numeric_limits<int>::max()))
    std::printf("%d,%s,%s,%lld,%s\n", ++rank, CsvField(row.userId).c_str(), CsvField(row.name).c_str(),
                static_cast<long long>(row.score), CsvField(row.image).c_str());
  return 0;
}

}  // namespace

std::string CsvField(const std::string& text) {
  // The leading quote mark goes on before the separator check, so both can apply: =1,2 becomes
  // '=1,2 and is then wrapped in double quotes for its comma.
  const bool formula = !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
  const std::string value = formula ? "'" + text : text;
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (const char c : value) {
    // A double quote inside a quoted field is written twice, so a"b comes out as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

int RunAdminCommand(const std::vector<std::string>& args) {
  if (args.empty()) return Fail(2, "a command is needed (see lanecutter-server admin --help)");
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  AdminRequest r;
  r.command = args[0];
  const bool needsPlayer = r.command != "export";
  if (r.command != "entries" && r.command != "remove-score" && r.command != "ban" && r.command != "unban" &&
      r.command != "export" && r.command != "delete-player")
    return Fail(2, "unknown command '" + r.command + "' (see lanecutter-server admin --help)");
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--db" || arg == "--postgres" || arg == "--config" || arg == "--board") {
      // Checked before either branch steps `i` on to the value. The value is taken as it stands,
      // even when it begins with "--".
      if (i + 1 >= args.size()) return Fail(2, arg + " needs a value");
      if (arg == "--board") r.board = args[++i];
      else r.storeFlags.insert(r.storeFlags.end(), {arg, args[++i]});
    } else if (arg.rfind("--", 0) == 0 || !needsPlayer || !r.player.empty()) {
      // Reached by an unknown option, by a player given to export and by a second player, so "ban
      // ann bob" is refused as a whole instead of banning one of them.
      return Fail(2, "unexpected '" + arg + "' after " + r.command);
    } else {
      r.player = arg;
    }
  }
  if (needsPlayer && r.player.empty()) return Fail(2, r.command + " needs a player's user id");

  auto parsed = LoadServerOptions(r.storeFlags);
  if (auto* error = std::get_if<std::string>(&parsed)) return Fail(2, *error);
  const ServerOptions& o = std::get<ServerOptions>(parsed);
  try {
    std::unique_ptr<backend::Store> store;
    // A Postgres setting wins over the database file. The file must already exist, so a mistyped
    // path ends in an error before a SqliteStore is made for it.
    if (!o.postgres.empty()) store = std::make_unique<PostgresStore>(o.postgres, 1);
    else if (!std::filesystem::exists(o.db)) return Fail(1, "no database at '" + o.db.string() + "'");
    else store = std::make_unique<backend::SqliteStore>(o.db, 1);
    // Runs inside the try block, so a StoreError from a query ends in exit code 1 just as one from
    // opening the store does.
    return Run(r, *store);
  } catch (const backend::StoreError& e) {
    return Fail(1, e.what());
  }
}

}  // namespace server
