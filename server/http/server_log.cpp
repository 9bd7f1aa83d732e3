/*
 * Formats a message as plain text or as one JSON object and writes it to the stream its level
 * calls for. Info, Warning and Error all go through Write, which gets the line from Line, adds the
 * newline and flushes.
 */
#include "server/http/server_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

namespace server {
namespace {

/// UTC to the millisecond, as ISO 8601.
std::string Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // gmtime_r fills the caller's own tm, where gmtime would share one buffer between threads.
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Appended where strftime stopped, padded to three digits: 7 milliseconds become ".007Z".
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

std::string ServerLog::Line(const char* level, const std::string& message) const {
  if (format_ == LogFormat::Text) return "lanecutter-server: " + message;
  // Replacing bad bytes rather than throwing: a log line is never lost.
  return nlohmann::json{{"time", Now()}, {"level", level}, {"message", message}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ServerLog::Write(std::FILE* to, const char* level, const std::string& message) const {
  const std::string line = Line(level, message) + "\n";
  std::fwrite(line.data(), 1, line.size(), to);
  std::fflush(to);
}

void ServerLog::Info(const std::string& message) const { Write(stdout, "info", message); }
void ServerLog::Warning(const std::string& message) const { Write(stderr, "warning", message); }
void ServerLog::Error(const std::string& message) const { Write(stderr, "error", message); }

}  // namespace server
