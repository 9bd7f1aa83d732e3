/*
 * Turns a configuration file into the same flag and value pairs a command line holds, so that
 * ParseServerOptions is the one judge of both. LoadServerOptions takes --config out of the
 * arguments, has ReadConfigFile check and list the file's entries, drops those the command line
 * replaces, and parses what remains in one go. Errors come back as the string side of the variant.
 */
#include "server/http/server_config_file.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

namespace server {
namespace {

// An operator's file of a few dozen lines; anything far larger is a mistake.
constexpr std::streamsize kMostConfigBytes = 64 * 1024;

std::string Trimmed(const std::string& text) {
  // Counting \r as a blank lets files with Windows line ends work.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// The flag that `flag` stands for when deciding whether the command line replaces it.
std::string Group(const std::string& flag) { return flag == "--postgres" ? "--db" : flag; }

}  // namespace

std::variant<std::vector<std::string>, std::string> ReadConfigFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read the configuration file '" + file.string() + "'";
  // One byte more than the limit is asked for, so a file that is too large shows itself without
  // being read whole.
  std::string text(static_cast<size_t>(kMostConfigBytes + 1), '\0');
  in.read(text.data(), kMostConfigBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  if (static_cast<std::streamsize>(text.size()) > kMostConfigBytes)
    return "the configuration file '" + file.string() + "' is larger than 64 KiB";

  std::vector<std::string> flags;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = file.string() + " line " + std::to_string(number) + ": ";
    // Only the first '=' divides the line, so a value such as a connection address may contain
    // more of them.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return where + "expected 'key = value', not '" + line + "'";
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    const std::string flag = "--" + key;
    // Each entry is checked alone, so that its error names its line.
    if (key == "config" || key == "help") return where + "'" + key + "' cannot be set in a configuration file";
    auto checked = ParseServerOptions({flag, value});
    if (auto* error = std::get_if<std::string>(&checked)) return where + *error;
    flags.push_back(flag);
    flags.push_back(value);
  }
  return flags;
}

std::variant<ServerOptions, std::string> LoadServerOptions(const std::vector<std::string>& args) {
  std::vector<std::string> commandLine;
  std::optional<std::filesystem::path> file;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--config") {
      commandLine.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size()) return std::string("--config needs a file");
    if (file) return std::string("--config can be given once");
    file = args[++i];
  }
  if (!file) return ParseServerOptions(commandLine);

  auto read = ReadConfigFile(*file);
  if (auto* error = std::get_if<std::string>(&read)) return *error;
  const auto& fromFile = std::get<std::vector<std::string>>(read);
  std::set<std::string> given;
  for (const std::string& arg : commandLine)
    if (arg.rfind("--", 0) == 0) given.insert(Group(arg));
  std::vector<std::string> merged;
  // fromFile holds flag and value in turn, hence the step of two. If the file has two allow-origin
  // lines and the command line gives --allow-origin once, both of the file's are dropped;
  // appending them would have mixed the lists.
  for (size_t i = 0; i + 1 < fromFile.size(); i += 2)
    if (!given.count(Group(fromFile[i]))) merged.insert(merged.end(), {fromFile[i], fromFile[i + 1]});
  merged.insert(merged.end(), commandLine.begin(), commandLine.end());
  return ParseServerOptions(merged);
}

}  // namespace server
