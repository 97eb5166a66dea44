/*
 * Adapts a listening socket to POSIX by setting an option on it, recognising a taken port and
 * turning errno values into text.
 */
#include <sys/socket.h>

#include <cerrno>

#include "io/listening_socket.h"
#include "io/system_error.h"

namespace vortanex {

int prepareListeningSocket(std::uintptr_t socket) noexcept {
  const int on = 1;
  // SO_REUSEADDR lets a port be bound again while connections of an earlier run still linger. On
  // failure, errno is returned.
  if (::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    return errno;
  }
  return 0;
}

bool portTaken(int socketError) noexcept {
  return socketError == EADDRINUSE;
}

std::string socketErrorText(int socketError) {
  return systemErrorText(socketError);
}

}  // namespace vortanex
