// The POSIX side of the listening socket's seam, with sockets of the test's own on the loopback.
#include "io/listening_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vortanex {
namespace {

class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

  // 0 or errno.
  int bind(std::uint16_t port) {
    const sockaddr_in address = loopback(port);
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0
                                                                                          : errno;
  }
  std::uint16_t port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }
  static sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
  }

 private:
  int fd_;
};

TEST(ListeningSocket, ATakenPortIsToldApartAndWordedAsTheCLibraryWordsIt) {
  const struct {
    int error;
    bool taken;
    std::string text;
  } cases[] = {
      {EADDRINUSE, true, "Address already in use"},
      {EACCES, false, "Permission denied"},
      {EADDRNOTAVAIL, false, "Cannot assign requested address"},
      {EAFNOSUPPORT, false, "Address family not supported by protocol"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(portTaken(c.error), c.taken) << c.error;
    EXPECT_EQ(socketErrorText(c.error), c.text) << c.error;
  }
}

// A server that closed its end of a connection and stopped leaves that connection on its port
// for a minute: started again, it listens there at once. A port another listener holds stays
// refused all the same.
TEST(ListeningSocket, ARestartedServerTakesItsPortBackButNeverAListenersPort) {
  for (const bool prepared : {false, true}) {
    std::uint16_t port = 0;
    {
      Socket listener;
      if (prepared) {
        ASSERT_EQ(prepareListeningSocket(listener.fd()), 0);
      }
      ASSERT_EQ(listener.bind(0), 0);
      ASSERT_EQ(::listen(listener.fd(), 1), 0);
      port = listener.port();
      Socket client;
      const sockaddr_in address = Socket::loopback(port);
      ASSERT_EQ(::connect(client.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
                0);
      Socket accepted(::accept(listener.fd(), nullptr, nullptr));
      ASSERT_GE(accepted.fd(), 0);
    }  // the server's end closed first, then the client's, then the listener
    Socket restarted;
    if (prepared) {
      ASSERT_EQ(prepareListeningSocket(restarted.fd()), 0);
    }
    EXPECT_EQ(restarted.bind(port), prepared ? 0 : EADDRINUSE) << prepared;
    if (!prepared) continue;
    ASSERT_EQ(::listen(restarted.fd(), 1), 0);
    Socket other;
    ASSERT_EQ(prepareListeningSocket(other.fd()), 0);
    const int error = other.bind(port);
    EXPECT_EQ(error, EADDRINUSE);
    EXPECT_TRUE(portTaken(error));
  }
}

}  // namespace
}  // namespace vortanex
