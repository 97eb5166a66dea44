#include <winsock2.h>

#include <string>

#include "io/listening_socket.h"

namespace vortanex {

int prepareListeningSocket(std::uintptr_t) noexcept {
  return 0;
}

bool portTaken(int socketError) noexcept {
  return socketError == WSAEADDRINUSE || socketError == WSAEACCES;
}

// The texts of the codes a listening socket meets; the others as the GNU C library words a
// code it does not know.
std::string socketErrorText(int socketError) {
  if (portTaken(socketError)) return "Address already in use";
  switch (socketError) {
    case WSAEADDRNOTAVAIL: return "Cannot assign requested address";
    case WSAEAFNOSUPPORT: return "Address family not supported by protocol";
    case WSAEPROTONOSUPPORT: return "Protocol not supported";
    case WSAEINVAL: return "Invalid argument";
    case WSAEMFILE: return "Too many open files";
    case WSAENOBUFS: return "No buffer space available";
    case WSAENETDOWN: return "Network is down";
    case WSAEINTR: return "Interrupted system call";
    case WSAENOTSOCK: return "Socket operation on non-socket";
    case WSAEOPNOTSUPP: return "Operation not supported";
    case WSAEFAULT: return "Bad address";
    default: return "Unknown error " + std::to_string(socketError);
  }
}

}  // namespace vortanex
