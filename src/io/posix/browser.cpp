#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "io/browser.h"

extern char** environ;

namespace vortanex {
namespace {

// The launcher's standard streams on /dev/null and no other descriptor of ours (the
// listening socket among them, which a browser started by it would otherwise hold on to).
int nullStreamsOnly(posix_spawn_file_actions_t& actions) {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    if (const int error = posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", flags, 0)) {
      return error;
    }
  }
  return posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
}

// A session of its own, so that a control-C at the server's terminal does not reach the
// browser; the signals as a new program expects them.
int ownSession(posix_spawnattr_t& attributes) {
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) {
    sigaddset(&defaults, signalNumber);
  }
  if (const int error = posix_spawnattr_setsigmask(&attributes, &none)) return error;
  if (const int error = posix_spawnattr_setsigdefault(&attributes, &defaults)) return error;
  return posix_spawnattr_setflags(
      &attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

int openInBrowser(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (const int error = posix_spawn_file_actions_init(&actions)) return error;
  if (const int error = posix_spawnattr_init(&attributes)) {
    posix_spawn_file_actions_destroy(&actions);
    return error;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = -1;
  int error = nullStreamsOnly(actions);
  if (error == 0) error = ownSession(attributes);
  if (error == 0) {
    error = posix_spawnp(&child, program.c_str(), &actions, &attributes, arguments, environ);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;
  // Reaped whenever it ends, however long a browser it started keeps it waiting.
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return 0;
}

}  // namespace vortanex
