// Kivo::CustomDebug: fixed formats for coloured information lines in the
// engine's log. The colour tags are rich-text markup the log console
// understands. Arguments are any values, in their text form; an absent value
// contributes nothing.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "support/text_form.h"

namespace Kivo {

class CustomDebug {
 public:
  CustomDebug() = delete;

  /// Names of the library's build-time logging switches.
  static constexpr const char* define_nameDebugMode = "DEBUG_MODE";
  static constexpr const char* define_nameRemoveDebug = "REPLACE_LOG";

  template <class Tag, class Message>
  static void LogInfo(const Tag& tag, const Message& message) {
    Tagged("<color=cyan>(Info) ", tag, message);
  }
  template <class Tag, class Message>
  static void LogFocus(const Tag& tag, const Message& message) {
    Tagged("<color=orange>(Focus) ", tag, message);
  }
  template <class Tag, class Message>
  static void LogHighlight(const Tag& tag, const Message& message) {
    Tagged("<color=red>(Highlight) ", tag, message);
  }
  /// "Debug:----------" followed by every argument, with nothing between them.
  template <class... Args>
  static void LogDebug(const Args&... args) {
    std::string line = "Debug:----------";
    (AppendTextOf(line, args), ...);
    engine::Log::Info(line);
  }

 private:
  template <class Tag, class Message>
  static void Tagged(const char* opening, const Tag& tag, const Message& message) {
    std::string line = opening;
    AppendTextOf(line, tag);
    line += ": </color>";
    AppendTextOf(line, message);
    engine::Log::Info(line);
  }
};

}  // namespace Kivo
