#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

// The log is the one process-wide channel: every layer writes to it and the
// program or a test decides where it goes.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

// The innermost ThreadSink of the calling thread, null when it has none.
const Log::Sink*& ThreadSinkOfThisThread() {
  thread_local const Log::Sink* sink = nullptr;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (const Sink* own = ThreadSinkOfThisThread()) {
    (*own)(level, line);
    return;
  }
  if (const Sink& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

Log::ThreadSink::ThreadSink(Sink sink) : sink_(std::move(sink)), outer_(ThreadSinkOfThisThread()) {
  ThreadSinkOfThisThread() = &sink_;
}

Log::ThreadSink::~ThreadSink() { ThreadSinkOfThisThread() = outer_; }

Log::Capture::Capture() {
  previous_ = SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

Log::Capture::~Capture() { SetSink(std::move(previous_)); }

size_t Log::Capture::Count(LogLevel level, std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
