// The include check: reads every #include of the source tree and fails on
// each one the layer plan (cmake/Layers.cmake) does not allow, naming the
// file, the line and the edge.
//
//   include_check <plan> <source root>
//
// The plan is the one CMake writes out: a line per folder, the folder first
// and then every folder its files may include. A file belongs to the longest
// folder of the plan that holds it, and so does the header an include names.
// Quoted includes name headers from the source root; an angle include counts
// when it names a file of the tree. Every C++ file must belong to a folder of
// the plan. Build trees (folders holding a CMakeCache.txt), hidden folders
// and node_modules are left out.
//
// Exit status: 0 when every include follows the plan, 1 when some do not, 2
// when the plan or the tree cannot be read.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Plan = std::map<std::string, std::set<std::string>, std::less<>>;

struct Include {
  std::string path;
  bool angled = false;
};

/// The plan's folders and what each may include; empty when it cannot be read.
std::optional<Plan> ReadPlan(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  Plan plan;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string folder, allowed;
    if (!(words >> folder)) continue;
    std::set<std::string>& allows = plan[folder];
    while (words >> allowed) allows.insert(allowed);
  }
  if (plan.empty()) return std::nullopt;
  return plan;
}

/// The longest folder of the plan that holds `path`, or null.
const std::string* OwnerOf(const Plan& plan, std::string_view path) {
  const std::string* owner = nullptr;
  for (const auto& [folder, allows] : plan) {
    const bool holds = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                       path[folder.size()] == '/';
    if (holds && (!owner || folder.size() > owner->size())) owner = &folder;
  }
  return owner;
}

/// The header an `#include` line names, if the line is one.
std::optional<Include> ParseInclude(std::string_view line) {
  auto skipSpace = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipSpace();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  constexpr std::string_view kInclude = "include";
  if (line.substr(0, kInclude.size()) != kInclude) return std::nullopt;
  line.remove_prefix(kInclude.size());
  skipSpace();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  const size_t end = line.find(close, 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{std::string(line.substr(1, end - 1)), close == '>'};
}

bool IsSource(const fs::path& file) {
  static const std::set<std::string, std::less<>> kExtensions = {".h", ".hpp", ".inc", ".c", ".cc", ".cpp"};
  return kExtensions.count(file.extension().string()) > 0;
}

/// Every C++ file of the tree, relative to the root with '/' between folders, sorted.
std::vector<std::string> SourceFiles(const fs::path& root, std::error_code& error) {
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(root, error), end;
  for (; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    if (it->is_directory(error)) {
      if (name.front() == '.' || name == "node_modules" || fs::exists(path / "CMakeCache.txt", error))
        it.disable_recursion_pending();
    } else if (it->is_regular_file(error) && IsSource(path)) {
      files.push_back(fs::relative(path, root, error).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: include_check <plan> <source root>\n");
    return 2;
  }
  const std::optional<Plan> plan = ReadPlan(argv[1]);
  if (!plan) {
    std::fprintf(stderr, "include_check: cannot read the layer plan '%s'\n", argv[1]);
    return 2;
  }
  const fs::path root = argv[2];
  std::error_code error;
  const std::vector<std::string> files = SourceFiles(root, error);
  if (error) {
    std::fprintf(stderr, "include_check: cannot read the tree '%s': %s\n", argv[2], error.message().c_str());
    return 2;
  }

  int refused = 0, checked = 0;  // breaks of the plan; includes read
  auto refuse = [&refused](const std::string& where, const std::string& why) {
    std::printf("%s: %s\n", where.c_str(), why.c_str());
    ++refused;
  };
  for (const std::string& file : files) {
    const std::string* owner = OwnerOf(*plan, file);
    if (!owner) {
      refuse(file, "belongs to no folder of the layer plan");
      continue;
    }
    const std::set<std::string>& allows = plan->at(*owner);
    std::ifstream in(root / file);
    if (!in) {
      refuse(file, "cannot be read");
      continue;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::optional<Include> include = ParseInclude(line);
      if (!include || (include->angled && !fs::is_regular_file(root / include->path, error))) continue;
      ++checked;
      const std::string where = file + ":" + std::to_string(number);
      const std::string* target = OwnerOf(*plan, include->path);
      if (!target)
        refuse(where, "\"" + include->path + "\" names no folder of the layer plan");
      else if (!allows.count(*target))
        refuse(where, "\"" + include->path + "\": " + *owner + " may not include " + *target);
    }
  }
  if (refused) {
    std::printf("include_check: %d break%s of the layer plan (cmake/Layers.cmake) among %zu files\n", refused,
                refused == 1 ? "" : "s", files.size());
    return 1;
  }
  std::printf("include_check: the %d includes of %zu files follow the layer plan\n", checked, files.size());
  return 0;
}
