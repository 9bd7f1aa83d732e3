// The online services' settings (data/services.json in the packed
// resources): the game backend and the social links. A missing file or key
// gives the built-in value; a value of the wrong kind gives it too, with an
// error line naming the key.
#pragma once

#include <string>

namespace Kivo::NativePlugin {

/// The text setting `key`, or `fallback`.
std::string ServiceSetting(const std::string& key, const std::string& fallback);

/// The link setting `key` when it is an absolute http(s) address, or `fallback`.
std::string ServiceLink(const std::string& key, const std::string& fallback);

}  // namespace Kivo::NativePlugin
