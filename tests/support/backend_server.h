// A lanecutter-server process of this build on a free loopback port, for
// tests that talk to the backend over HTTP. It is stopped with SIGTERM when
// the object goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {

class BackendServer {
 public:
  /// Starts `lanecutter-server --bind 127.0.0.1 --port 0 --verify off <args>`
  /// (tests of verification pass "--verify", "on"), with
  /// `environment` entries ("NAME=value") added to its environment.
  explicit BackendServer(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

  /// False when it did not start; output() says why.
  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  ChildProcess& process() { return *process_; }
  const std::string& startLine() const { return startLine_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string startLine_;
  int port_ = 0;
};

}  // namespace testing_support
