// lanecutter-server's log: progress on standard output, what went wrong on
// standard error. As text by default, one line each ("lanecutter-server:
// listening on ..."); with --log-format json, one JSON object a line, for
// log collectors:
//
//   {"time":"2027-01-02T16:47:08.123Z","level":"info","message":"listening on ..."}
//
// levels "info", "warning" and "error". Each line is written whole by one
// call and flushed, so lines from many threads never mix.
#pragma once

#include <cstdio>
#include <string>

namespace server {

enum class LogFormat { Text, Json };

class ServerLog {
 public:
  explicit ServerLog(LogFormat format) : format_(format) {}

  void Info(const std::string& message) const;
  void Warning(const std::string& message) const;
  void Error(const std::string& message) const;

 private:
  /// The line as it is written, without its newline.
  std::string Line(const char* level, const std::string& message) const;
  void Write(std::FILE* to, const char* level, const std::string& message) const;
  LogFormat format_;
};

}  // namespace server
