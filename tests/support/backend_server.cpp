/*
 * Starts the server through env and learns its port from the line it prints.
 */
#include "tests/support/backend_server.h"

namespace testing_support {

BackendServer::BackendServer(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  std::vector<std::string> argv = {"/usr/bin/env"};
  argv.insert(argv.end(), environment.begin(), environment.end());
  argv.insert(argv.end(), {LANECUTTER_SERVER_BINARY, "--bind", "127.0.0.1", "--port", "0", "--verify", "off"});
  argv.insert(argv.end(), args.begin(), args.end());
  process_ = std::make_unique<ChildProcess>(argv);
  startLine_ = process_->WaitForLine("listening on http://127.0.0.1:");
  const auto at = startLine_.find("127.0.0.1:");
  if (at != std::string::npos) port_ = std::atoi(startLine_.c_str() + at + 10);
}

}  // namespace testing_support
