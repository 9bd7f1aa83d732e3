// Outside text quoted in a message (a script word, an option, a path) shown
// safely: bytes that are not printable ASCII appear as \xNN, and a long text
// is cut short, so a message stays one readable line whatever the input held.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Printable(std::string_view text, size_t maxLength = 100);

}  // namespace engine
