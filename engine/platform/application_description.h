// Who the program built on the engine is, as far as the engine needs to
// know: the window's title and icon, the name of the folders that hold the
// player's files and its installed resources, and the product its web
// requests name. The program fills one in and hands it to the runtime and to
// the functions that find its folders. The engine names no program of its
// own: an empty field is simply left out (no title, no icon, no User-Agent
// header, no folder of the player's).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ApplicationDescription {
  /// The window's title.
  std::string title;
  /// The window's icon: a picture under the packed resources' root.
  std::filesystem::path icon;
  /// The name of the program's own folders: the player's files under the
  /// XDG base directories (data_directory.h, config_directory.h) and the
  /// packed resources under the prefix it is installed in (asset_root.h).
  std::string folderName;
  /// The environment variable that, when set, names the packed resources' folder.
  std::string assetsVariable;
  /// The product and its version that web requests name in their User-Agent.
  std::string productName;
  std::string productVersion;

  /// "<productName>/<productVersion>", the name alone without a version,
  /// empty without a name.
  std::string UserAgent() const {
    if (productName.empty() || productVersion.empty()) return productName;
    return productName + "/" + productVersion;
  }
};

}  // namespace engine
