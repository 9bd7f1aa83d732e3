#include "engine/platform/xdg_open_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

bool XdgOpenLinkOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (failure != 0) {
    Log::Error("Link not opened: xdg-open cannot be started (" + std::string(std::strerror(failure)) + ")");
    return false;
  }
  // xdg-open hands the link on and exits soon; reap it so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
