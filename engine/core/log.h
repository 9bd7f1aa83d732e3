// The engine's log: information, warning and error lines, on stderr by
// default. Info is progress, a warning is a fault the program recovered
// from, an error a failure. Tests capture lines with Log::Capture; work that
// runs a whole game on a thread of its own (the server's replay verifier)
// takes that thread's lines with Log::ThreadSink, leaving every other
// thread's lines where they went.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  /// Replaces the process's sink and returns the previous one; an empty sink restores stderr.
  static Sink SetSink(Sink sink);

  /// Sends the lines the constructing thread writes while it lives to `sink`
  /// (which must not be empty), and only that thread's: the others keep the
  /// process's sink. Scopes nest on a thread, the innermost taking the lines;
  /// a sink that does nothing silences the thread.
  class ThreadSink {
   public:
    explicit ThreadSink(Sink sink);
    ~ThreadSink();
    ThreadSink(const ThreadSink&) = delete;
    ThreadSink& operator=(const ThreadSink&) = delete;

   private:
    Sink sink_;
    const Sink* outer_;
  };

  /// Collects every line written while it lives (instead of printing them).
  class Capture {
   public:
    struct Line {
      LogLevel level;
      std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    /// Lines of one level whose text contains `fragment`.
    size_t Count(LogLevel level, std::string_view fragment = {}) const;
    void Clear() { lines_.clear(); }

   private:
    std::vector<Line> lines_;
    Sink previous_;
  };
};

}  // namespace engine
