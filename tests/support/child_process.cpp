/*
 * Runs a program with both output streams joined in one pipe and collects what it prints.
 * ReadSome() is the one place that reads the pipe; WaitForLine() and Wait() call it until a line,
 * an exit or the deadline comes. pid_ is positive only while the child is still to be reaped, and
 * out_ turns to -1 at the end of output.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testing_support {
namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    // A test may block these for its own use; the child starts clean.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(args[0], args.data());
    // _exit skips the exit handlers copied from the test process.
    _exit(127);
  }
  // While the parent held a write end too, reading would never reach the end of the output.
  close(pipeFds[1]);
  out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop(SIGTERM, 5);
  if (out_ >= 0) close(out_);
}

bool ChildProcess::ReadSome(double seconds) {
  pollfd p{out_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
  char buf[4096];
  const ssize_t n = read(out_, buf, sizeof buf);
  if (n <= 0) {  // the end of the output
    close(out_);
    out_ = -1;
    return false;
  }
  output_.append(buf, static_cast<size_t>(n));
  return true;
}

std::string ChildProcess::WaitForLine(const std::string& fragment, double seconds) {
  const double end = Now() + seconds;
  // Moves past whole lines only, so a line that arrived in part is searched again once the rest is
  // in.
  size_t searched = 0;
  for (;;) {
    for (size_t eol; (eol = output_.find('\n', searched)) != std::string::npos; searched = eol + 1) {
      const std::string line = output_.substr(searched, eol - searched);
      if (line.find(fragment) != std::string::npos) return line;
    }
    const double left = end - Now();
    if (left <= 0 || out_ < 0 || !ReadSome(left)) return {};
  }
}

int ChildProcess::Wait(double seconds) {
  if (pid_ <= 0) return -1;
  const double end = Now() + seconds;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // Collects what the child left in the pipe before it exited; a timeout of 0 stops as soon as
      // nothing is ready.
      while (out_ >= 0 && ReadSome(0)) {
      }
      // A child ended by a signal gives 128 plus its number, such as 143 for SIGTERM (15).
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Now() >= end) return -1;
    if (out_ >= 0) ReadSome(0.02);  // keeps the pipe from filling up
    else std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Stop(int signal, double seconds) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  const int code = Wait(seconds);
  if (code < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  return code;
}

int RunToEnd(const std::vector<std::string>& argv, std::string* output, double seconds) {
  ChildProcess child(argv);
  const int code = child.Wait(seconds);
  if (code < 0) child.Stop(SIGKILL, 1);
  if (output) *output = child.output();
  return code;
}

}  // namespace testing_support
