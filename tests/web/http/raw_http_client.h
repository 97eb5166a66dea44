#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A test's side of one connection to a server on the loopback: bytes sent exactly as given
// (so that broken and slow requests can be made), answers read back whole with a deadline.
namespace vortanex::web::testing {

struct RawResponse {
  int status = 0;
  std::string body;
  std::string header(std::string_view name) const;  // "" when absent
  std::string headers;                              // "Name: value\n" for each, in order
};

class RawConnection {
 public:
  // Connects to 127.0.0.1:`port` (or `host` given as an IP address).
  explicit RawConnection(std::uint16_t port, const std::string& host = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the connection no longer takes bytes.
  bool send(std::string_view bytes);
  // One whole response, or nullopt when the connection ends or `limit` passes first. The
  // answer to a HEAD (`head`) has no body whatever its headers say.
  std::optional<RawResponse> read(std::chrono::milliseconds limit = std::chrono::seconds(5),
                                  bool head = false);
  // True once `count` bytes have come after the last response read (they stay for read());
  // false when the connection ends or `limit` passes first.
  bool waitForBytes(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The bytes that came after the last response read, and what arrives within `limit`.
  std::string leftOver(std::chrono::milliseconds limit);
  // True when the server ends the connection within `limit` (what it sends is dropped).
  bool closedWithin(std::chrono::milliseconds limit);
  // The bytes as they come, unparsed: at least `count` of them (fewer when the connection
  // ends or `limit` passes first), or all of them up to the connection's end.
  std::string readRaw(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
  std::string readToEnd(std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Sends nothing more (the server sees the connection's end), still reading.
  void stopSending();
  // Closes the connection at once, whatever is unread.
  void hangUp();

 private:
  // Appends what arrives within `limit` to pending_; false at the end or the deadline.
  bool receive(std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
  std::string pending_;
};

// "GET target HTTP/1.1" with the Host header, and `more` header lines ("Name: value\r\n").
std::string getRequest(std::string_view target, std::uint16_t port, std::string_view more = "");

// "Authorization: Bearer VALUE\r\n".
std::string bearerLine(std::string_view value);

// The session the server at `port` gives for its printed `token` (POST /api/session), or ""
// when it refuses.
std::string exchangeToken(std::uint16_t port, std::string_view token,
                          const std::string& host = "127.0.0.1");

}  // namespace vortanex::web::testing
