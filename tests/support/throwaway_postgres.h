// A PostgreSQL server of Debian's package for the tests of the shared
// store: a fresh cluster in a temporary folder, reached only through a Unix
// socket there, started at first use and stopped when the test program
// ends. Run as root, the cluster belongs to the unprivileged user "nobody"
// (PostgreSQL refuses to run as root). Each test gets its own schema.
#pragma once

#include <string>

namespace testing_support {

class ThrowawayPostgres {
 public:
  /// The server of this test program, started on first use; null (with the
  /// reason in `why`) when PostgreSQL is not installed or will not start.
  /// Tests need no disk syncs; `durable` (for benchmarks, on the first
  /// call) keeps PostgreSQL's own.
  static ThrowawayPostgres* Get(std::string* why, bool durable = false);

  /// A libpq connection string to a new, empty schema of its own.
  std::string FreshSchema();

  /// Stops the server (closing every connection) and starts it again, for
  /// tests of a store that goes away and comes back.
  bool StopServer();
  bool StartServer(std::string* why);

  ~ThrowawayPostgres();

 private:
  ThrowawayPostgres() = default;
  bool Start(std::string* why, bool durable);

  std::string root_;
  std::string bin_;
  std::string options_;
  bool started_ = false;
  int schemas_ = 0;
};

}  // namespace testing_support
