/*
 * A socket-level HTTP client for tests that talks to the server in raw bytes. RawConnection opens
 * a blocking TCP connection and sends text as given, keeping received bytes in `pending_`. read
 * parses one response out of `pending_` with Beast and leaves the bytes after it for later calls.
 * The other readers wait with poll against a deadline taken from their limit. getRequest and
 * bearerLine build request text, and exchangeToken posts a token to /api/session and pulls the
 * session out of the JSON answer.
 */
#include "raw_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstring>
#include <utility>  // before the Asio headers under g++ 12 in C++20

namespace vortanex::web::testing {
namespace {

namespace http = boost::beast::http;

// Clamped at 0 because poll takes a negative timeout as waiting forever; a passed deadline returns
// at once instead.
int remainingMilliseconds(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

// Scans the "Name: value\n" lines that read builds, matching the name exactly, case included. An
// absent header and an empty value both give "".
std::string RawResponse::header(std::string_view name) const {
  const std::string prefix = std::string(name) + ": ";
  for (std::size_t start = 0; start < headers.size();) {
    const std::size_t end = headers.find('\n', start);
    const std::string_view line = std::string_view(headers).substr(start, end - start);
    if (line.substr(0, prefix.size()) == prefix) return std::string(line.substr(prefix.size()));
    start = end + 1;
  }
  return "";
}

// A host containing ':' is taken as IPv6. If the socket or the connect fails, `fd_` is -1, and the
// calls that use it then fail rather than send.
RawConnection::RawConnection(std::uint16_t port, const std::string& host) {
  const bool v6 = host.find(':') != std::string::npos;
  fd_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  int result = -1;
  if (v6) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(port);
    ::inet_pton(AF_INET6, host.c_str(), &address.sin6_addr);
    result = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } else {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    result = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  if (result != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed peer
// into an error instead of a SIGPIPE that would end the test.
bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// One poll and at most one recv of up to 4096 bytes. Returns false on timeout, on error, or when
// the peer has closed (recv gives 0).
bool RawConnection::receive(std::chrono::steady_clock::time_point deadline) {
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, remainingMilliseconds(deadline)) <= 0) return false;
  char chunk[4096];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  pending_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<RawResponse> RawConnection::read(std::chrono::milliseconds limit, bool head) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  http::response_parser<http::string_body> parser;
  // Eager parsing lets one put take the body along with the header. skip(head) is set because an
  // answer to HEAD carries a Content-Length but no body.
  parser.eager(true);
  parser.skip(head);
  parser.body_limit(64 * 1024 * 1024);
  while (!parser.is_done()) {
    boost::beast::error_code error;
    const std::size_t used =
        pending_.empty() ? 0 : parser.put(boost::asio::buffer(pending_), error);
    // Only the bytes the parser used are dropped, so a following response stays in `pending_` for
    // the next read.
    pending_.erase(0, used);
    if (parser.is_done()) break;
    if (error && error != http::error::need_more) return std::nullopt;
    // Waits for more only when nothing is buffered or the parser asks for more. A deadline or
    // close before the response is complete gives nullopt.
    if ((pending_.empty() || error == http::error::need_more) && !receive(deadline)) {
      return std::nullopt;
    }
  }
  RawResponse response;
  response.status = static_cast<int>(parser.get().result_int());
  response.body = parser.get().body();
  for (const auto& field : parser.get()) {
    response.headers += std::string(field.name_string()) + ": " + std::string(field.value()) + "\n";
  }
  return response;
}

bool RawConnection::waitForBytes(std::size_t count, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (pending_.size() < count) {
    if (!receive(deadline)) return false;
  }
  return true;
}

// Reads until the deadline passes or the peer closes, then hands back everything buffered and
// empties the buffer.
std::string RawConnection::leftOver(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (receive(deadline)) {
  }
  return std::exchange(pending_, {});
}

// True only when recv reports close or error. Data that arrives is discarded, and a quiet socket
// or data still coming at the deadline gives false.
bool RawConnection::closedWithin(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, remainingMilliseconds(deadline)) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return true;
  }
  return false;
}

// Stops waiting once `count` bytes are held, but returns all of `pending_`, which can be more than
// `count`.
std::string RawConnection::readRaw(std::size_t count, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (pending_.size() < count && receive(deadline)) {
  }
  std::string bytes = std::move(pending_);
  pending_.clear();
  return bytes;
}

// npos is never reached, so only the deadline or a close ends the wait.
std::string RawConnection::readToEnd(std::chrono::milliseconds limit) {
  return readRaw(std::string::npos, limit);
}

// Half-close: the server sees the end of input and can still answer on this connection.
void RawConnection::stopSending() {
  ::shutdown(fd_, SHUT_WR);
}

void RawConnection::hangUp() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// `more` is extra header lines, each ending in "\r\n", and the final "\r\n" ends the headers. The
// Host header always names 127.0.0.1.
std::string getRequest(std::string_view target, std::uint16_t port, std::string_view more) {
  std::string request = "GET ";
  request += target;
  request += " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
  request += more;
  request += "\r\n";
  return request;
}

std::string bearerLine(std::string_view value) {
  return "Authorization: Bearer " + std::string(value) + "\r\n";
}

// An IPv6 host is bracketed in the Host header. Any failure to send, read, get a 200 or find the
// key gives "".
std::string exchangeToken(std::uint16_t port, std::string_view token, const std::string& host) {
  RawConnection connection(port, host);
  const std::string hostHeader =
      (host.find(':') == std::string::npos ? host : "[" + host + "]") + ":" + std::to_string(port);
  if (!connection.send("POST /api/session HTTP/1.1\r\nHost: " + hostHeader + "\r\n" +
                       bearerLine(token) + "Content-Length: 0\r\n\r\n")) {
    return "";
  }
  const std::optional<RawResponse> answer = connection.read();
  if (!answer || answer->status != 200) return "";
  // {"session":"HEX"}
  const std::string key = "\"session\":\"";
  const std::size_t start = answer->body.find(key);
  if (start == std::string::npos) return "";
  const std::size_t from = start + key.size();
  return answer->body.substr(from, answer->body.find('"', from) - from);
}

}  // namespace vortanex::web::testing
