/*
 * Picks the settings folder through the lookup UserDirectory provides.
 */
#include "engine/io/config_directory.h"

#include "engine/io/data_directory.h"

namespace engine {

std::filesystem::path DefaultConfigDirectory() { return UserDirectory("XDG_CONFIG_HOME", ".config"); }

}  // namespace engine
