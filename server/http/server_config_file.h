// lanecutter-server's configuration file, `--config FILE`: one flag a line
// as `key = value`, the key being the flag's name without its dashes
// (`port = 8080`, `postgres = postgresql://lanecutter@db/lanecutter`);
// blank lines and lines starting with # are ignored, and a repeatable flag
// (allow-origin, trusted-proxy) is repeated. The command line wins: a flag
// given there replaces the file's value (all of a repeatable flag's values;
// --db and --postgres replace each other).
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "server/http/server_options.h"

namespace server {

/// The options of a command line that may name a configuration file; a
/// bad file gives one line naming the file, the line and the problem.
std::variant<ServerOptions, std::string> LoadServerOptions(const std::vector<std::string>& args);

/// The file's entries as command-line flags, in its order.
std::variant<std::vector<std::string>, std::string> ReadConfigFile(const std::filesystem::path& file);

}  // namespace server
