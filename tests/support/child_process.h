// A program started by a test, with its standard output and error read
// through a pipe: for servers that must keep running while the test talks to
// them. The child is stopped (SIGTERM, then SIGKILL) when the object goes, so
// a failing test leaves nothing running.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Reads output until a whole line containing `fragment` arrived, for at
  /// most `seconds`; that line, or empty on time-out or exit.
  std::string WaitForLine(const std::string& fragment, double seconds = 10);
  /// Everything read so far.
  const std::string& output() const { return output_; }

  /// Sends `signal` and waits up to `seconds` for the exit; the exit code,
  /// or -1 when it did not exit by itself (it is then killed).
  int Stop(int signal, double seconds = 10);
  void Signal(int signal);
  /// Waits for an exit that needs no signal; the code, or -1 after the time.
  int Wait(double seconds = 10);
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  bool ReadSome(double seconds);  // false at end of output or time-out
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

/// Runs a program to its end; its exit code (-1 when it could not run).
int RunToEnd(const std::vector<std::string>& argv, std::string* output = nullptr, double seconds = 60);

}  // namespace testing_support
