/*
 * Turns command-line arguments into a ServerOptions, or into one line of text saying what is wrong
 * with the first bad one. ParseServerOptions walks the arguments in pairs of flag and value,
 * checks that the flag is known before taking its value, and hands numbers to ParseInt with their
 * range. What depends on several flags, the choice of database, is settled after the loop.
 * ServerUsage describes the same flags in text that has to be kept in step by hand.
 */
#include "server/http/server_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>

#include "server/http/cors.h"

namespace server {
namespace {

// The whole text must be a number in range, and out keeps its old value otherwise. "80x" fails
// because from_chars stops at the x, an empty text or one too large for an int fails through ec,
// and a leading blank or '+' is not accepted either.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

std::string ServerUsage() {
  return "usage: lanecutter-server [--bind ADDR] [--port N] [--db FILE | --postgres URL] [--threads N]\n"
         "                         [--avatars DIR] [--request-timeout SECONDS] [--idle-timeout SECONDS]\n"
         "                         [--max-connections N] [--connections-per-address N] [--body-memory MIB]\n"
         "                         [--auth-rate N] [--verify on|off] [--verify-threads N] [--verify-queue N]\n"
         "                         [--verify-lease SECONDS] [--verify-delay-ms MS]\n"
         "                         [--allow-origin URL]... [--trusted-proxy ADDR]... [--metrics-bind ADDR:PORT]\n"
         "                         [--log-format text|json] [--config FILE]\n"
         "       lanecutter-server admin COMMAND ... (lanecutter-server admin --help lists them)\n"
         "  --verify on (default): a score is ranked once its posted replay plays again to it\n"
         "  --verify-lease SECONDS: on PostgreSQL, a replay claimed by a process that dies is played by\n"
         "                          another after this long (default 30)\n"
         "  --verify-delay-ms MS: for tests only, each replay waits this long before it is played\n"
         "  --allow-origin http(s)://host[:port]: a web page there may call the API (CORS); repeatable\n"
         "  --trusted-proxy ADDR: a reverse proxy whose X-Forwarded-For names the client; repeatable\n"
         "  --metrics-bind ADDR:PORT: GET /metrics (Prometheus text) on a listener of its own there\n"
         "  --log-format json: each log line is one JSON object (time, level, message)\n"
         "  --config FILE: 'key = value' lines, a key for each flag; flags on the command line win\n";
}

std::filesystem::path DefaultDatabase() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // A variable that is set but empty counts as not set. With only HOME=/home/me the result is
  // /home/me/.local/share/lanecutter-server/backend.db; with neither variable it is relative to
  // the working directory. The folders are not created here.
  if (xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
  else base = ".";
  return base / "lanecutter-server" / "backend.db";
}

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptions o;
  // Remembers that --db was given, so the end of the function can tell a chosen file from the
  // default.
  bool sawDb = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after --help, so a bad flag later in the list still gives an error.
      o.help = true;
      continue;
    }
    // A new flag needs an entry here as well as a branch below: without the entry it is refused as
    // unknown, and without the branch its value would land in the last else and be taken as the
    // avatars folder.
    static const char* const kWithValue[] = {"--bind",    "--port",            "--db",       "--postgres",
                                             "--threads", "--request-timeout", "--auth-rate", "--avatars",
                                             "--verify",  "--verify-threads",  "--verify-queue", "--allow-origin",
                                             "--idle-timeout", "--max-connections", "--connections-per-address",
                                             "--trusted-proxy", "--body-memory", "--metrics-bind",
                                             "--verify-lease", "--verify-delay-ms", "--log-format"};
    bool known = false;
    for (const char* f : kWithValue) known = known || flag == f;
    if (!known) return "unknown option '" + flag + "'";
    if (i + 1 >= args.size()) return flag + " needs a value";
    const std::string& value = args[++i];
    if (flag == "--bind") {
      if (value.empty()) return "--bind needs an address";
      // Given twice, a flag with a single value keeps the last one; --trusted-proxy and
      // --allow-origin add to a list instead.
      o.bind = value;
    } else if (flag == "--port") {
      if (!ParseInt(value, 0, 65535, o.port)) return "--port must be a number from 0 to 65535, not '" + value + "'";
    } else if (flag == "--db") {
      if (value.empty()) return "--db needs a file";
      o.db = value;
      sawDb = true;
    } else if (flag == "--postgres") {
      if (value.empty()) return "--postgres needs a connection address";
      o.postgres = value;
    } else if (flag == "--threads") {
      if (!ParseInt(value, 1, 256, o.threads)) return "--threads must be a number from 1 to 256, not '" + value + "'";
    } else if (flag == "--request-timeout") {
      if (!ParseInt(value, 1, 60, o.requestTimeoutSeconds))
        return "--request-timeout must be a number of seconds from 1 to 60, not '" + value + "'";
    } else if (flag == "--idle-timeout") {
      if (!ParseInt(value, 1, 3600, o.idleTimeoutSeconds))
        return "--idle-timeout must be a number of seconds from 1 to 3600, not '" + value + "'";
    } else if (flag == "--max-connections") {
      if (!ParseInt(value, 1, 1'000'000, o.maxConnections))
        return "--max-connections must be a number from 1 to 1000000, not '" + value + "'";
    } else if (flag == "--connections-per-address") {
      if (!ParseInt(value, 1, 1'000'000, o.connectionsPerAddress))
        return "--connections-per-address must be a number from 1 to 1000000, not '" + value + "'";
    } else if (flag == "--body-memory") {
      if (!ParseInt(value, 1, 65536, o.bodyMemoryMiB))
        return "--body-memory must be a number of MiB from 1 to 65536, not '" + value + "'";
    } else if (flag == "--trusted-proxy") {
      // Sized for an IPv6 address, which leaves room for IPv4 too. The bytes are only a test that
      // the text is an address, so host names are refused; the text itself is what is kept.
      unsigned char address[sizeof(in6_addr)];
      if (inet_pton(AF_INET, value.c_str(), address) != 1 && inet_pton(AF_INET6, value.c_str(), address) != 1)
        return "--trusted-proxy must be an IP address such as 127.0.0.1, not '" + value + "'";
      o.trustedProxies.push_back(value);
    } else if (flag == "--auth-rate") {
      int rate = 0;
      if (!ParseInt(value, 1, 1'000'000, rate)) return "--auth-rate must be a number from 1 to 1000000, not '" + value + "'";
      o.authPerSecond = rate;
    } else if (flag == "--verify") {
      if (value != "on" && value != "off") return "--verify must be on or off, not '" + value + "'";
      o.verify = value == "on";
    } else if (flag == "--verify-threads") {
      if (!ParseInt(value, 1, 256, o.verifyThreads))
        return "--verify-threads must be a number from 1 to 256, not '" + value + "'";
    } else if (flag == "--verify-queue") {
      if (!ParseInt(value, 1, 100'000, o.verifyQueue))
        return "--verify-queue must be a number from 1 to 100000, not '" + value + "'";
    } else if (flag == "--verify-lease") {
      if (!ParseInt(value, 1, 3600, o.verifyLeaseSeconds))
        return "--verify-lease must be a number of seconds from 1 to 3600, not '" + value + "'";
    } else if (flag == "--verify-delay-ms") {
      if (!ParseInt(value, 0, 3'600'000, o.verifyDelayMs))
        return "--verify-delay-ms must be a number of milliseconds from 0 to 3600000, not '" + value + "'";
    } else if (flag == "--metrics-bind") {
      // ADDR:PORT, the address in brackets when it is IPv6.
      const size_t colon = value.rfind(':');
      // The last colon divides address from port, since an IPv6 address has colons of its own.
      // "[::1]:9100" gives "[::1]", then "::1" without its brackets, and port 9100. With no colon
      // the address stays empty and is refused below.
      std::string address = colon == std::string::npos ? "" : value.substr(0, colon);
      if (address.size() > 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
      if (address.empty() || !ParseInt(value.substr(colon + 1), 0, 65535, o.metricsPort))
        return "--metrics-bind must be an address and a port such as 127.0.0.1:9100, not '" + value + "'";
      o.metricsBind = address;
    } else if (flag == "--log-format") {
      if (value != "text" && value != "json") return "--log-format must be text or json, not '" + value + "'";
      o.logFormat = value == "json" ? LogFormat::Json : LogFormat::Text;
    } else if (flag == "--allow-origin") {
      // What is stored is the form ParseAllowedOrigin returns, not the text as typed; an empty
      // result means it was refused.
      const std::string origin = ParseAllowedOrigin(value);
      if (origin.empty())
        return "--allow-origin must be an origin such as https://play.example.org:8443, not '" + value + "'";
      o.allowOrigins.push_back(origin);
    } else {
      // Only --avatars is left at this point, as each other flag in kWithValue has its own branch
      // above.
      if (value.empty()) return "--avatars needs a folder";
      o.avatars = value;
    }
  }
  // Checked after the loop because the two flags may come in either order. The default file is
  // filled in only when neither was given, so with --postgres no default path is worked out.
  if (sawDb && !o.postgres.empty()) return "--db and --postgres cannot be used together";
  if (!sawDb && o.postgres.empty()) o.db = DefaultDatabase();
  return o;
}

}  // namespace server
