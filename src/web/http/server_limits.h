#pragma once

#include <chrono>
#include <cstddef>

// What the explorer's server allows one connection and all of them together. Each limit is
// answered with its own status and a one-line reason, and the server goes on.
namespace vortanex::web {

struct ServerLimits {
  std::size_t headBytes = 8 * 1024;   // request line and headers together: 431 (414 when the
                                      // request line alone does not end within them)
  std::size_t bodyBytes = 64 * 1024;  // 413
  std::chrono::milliseconds headDeadline{10'000};  // from a request's first byte to its end
  std::chrono::milliseconds idleTimeout{10'000};   // waiting for a request, or for a write
  std::size_t connections = 64;                    // at once; one more is refused (503)
  unsigned ioThreads = 2;                          // threads of the one I/O context
  unsigned routeThreads = 2;                       // threads answering ordinary routes
  // Downloads (/download/ paths): made on threads of their own, at most this many at once;
  // so many more wait for a thread, and one more is refused (503 with Retry-After).
  unsigned downloadThreads = 4;
  unsigned downloadsWaiting = 4;
  std::chrono::seconds downloadRetryAfter{5};
  std::size_t downloadRoom = 64 * 1024;  // a download's bytes held for a client at most
};

}  // namespace vortanex::web
