/*
 * Starts one private PostgreSQL cluster per process and hands out connection strings to it. Get
 * makes the server once; Start finds the programs, makes the folder, runs initdb and passes on to
 * StartServer, and FreshSchema then connects through the socket in that folder. The destructor
 * stops a running server before it deletes the folder.
 */
#include "tests/support/throwaway_postgres.h"

#include <pqxx/pqxx>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {
namespace {

/// The newest installed PostgreSQL's programs folder, or empty.
std::string FindPostgresPrograms() {
  std::string best;
  std::error_code ec;
  // With ec, a missing directory ends the loop at once instead of throwing, and the result stays
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
    if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path().string() > best)
      best = entry.path().string();
  return best.empty() ? best : best + "/bin";
}

std::vector<std::string> AsPostgresUser(std::vector<std::string> argv) {
  if (geteuid() != 0) return argv;
  std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

}  // namespace

ThrowawayPostgres* ThrowawayPostgres::Get(std::string* why, bool durable) {
  static std::unique_ptr<ThrowawayPostgres> server;
  static std::string failure;
  // A failed start is remembered and not tried again, so later calls get the same reason; durable
  // counts only in the call that starts the server.
  if (!server && failure.empty()) {
    std::unique_ptr<ThrowawayPostgres> fresh(new ThrowawayPostgres);
    if (fresh->Start(&failure, durable)) server = std::move(fresh);
  }
  if (!server && why) *why = failure;
  return server.get();
}

bool ThrowawayPostgres::Start(std::string* why, bool durable) {
  bin_ = FindPostgresPrograms();
  if (bin_.empty()) {
    *why = "PostgreSQL is not installed (scripts/setup.sh installs it)";
    return false;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "lanecutter-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    *why = "cannot make a temporary folder";
    return false;
  }
  // Set before the remaining steps that can fail, so the destructor of a half-started server
  // removes the folder.
  root_ = pattern;
  // mkdtemp opens the folder to its creator alone, and under root initdb runs as nobody, so the
  // owner must change first.
  if (geteuid() == 0 && chown(root_.c_str(), 65534, 65534) != 0) {
    *why = "cannot hand the temporary folder to the user nobody";
    return false;
  }
  std::string log;
  if (RunToEnd(AsPostgresUser({bin_ + "/initdb", "-D", root_ + "/data", "-A", "trust", "-U", "postgres", "--no-sync",
                               "-E", "UTF8", "--no-locale"}),
               &log) != 0) {
    *why = "initdb failed: " + log;
    return false;
  }
  // No TCP at all: only the socket in the folder.
  options_ = "-k " + root_ + " -c listen_addresses= -c max_connections=300" + (durable ? "" : " -F");
  return StartServer(why);
}

bool ThrowawayPostgres::StartServer(std::string* why) {
  std::string log;
  if (RunToEnd(AsPostgresUser({bin_ + "/pg_ctl", "-D", root_ + "/data", "-l", root_ + "/server.log", "-w", "-o",
                               options_, "start"}),
               &log) != 0) {
    *why = "PostgreSQL did not start: " + log;
    return false;
  }
  started_ = true;
  return true;
}

bool ThrowawayPostgres::StopServer() {
  // The flag stays true if pg_ctl fails, so the destructor tries again.
  started_ = RunToEnd(AsPostgresUser({bin_ + "/pg_ctl", "-D", root_ + "/data", "-m", "fast", "-w", "stop"})) != 0;
  return !started_;
}

ThrowawayPostgres::~ThrowawayPostgres() {
  // Immediate mode skips the shutdown checkpoint, which is no loss as the data is deleted next.
  if (started_) RunToEnd(AsPostgresUser({bin_ + "/pg_ctl", "-D", root_ + "/data", "-m", "immediate", "-w", "stop"}));
  std::error_code ec;
  if (!root_.empty()) std::filesystem::remove_all(root_, ec);
}

std::string ThrowawayPostgres::FreshSchema() {
  const std::string base = "host=" + root_ + " user=postgres dbname=postgres";
  // Process 4321 gets test_4321_1, then test_4321_2.
  const std::string schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(++schemas_);
  pqxx::connection c(base);
  pqxx::nontransaction(c).exec("CREATE SCHEMA " + schema);
  // The search_path makes unqualified table names resolve to the new schema.
  return base + " options=-csearch_path=" + schema;
}

}  // namespace testing_support
