#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>  // before the Asio headers under g++ 12 in C++20
#include <variant>

// Where the explorer listens: "--serve=HOST:PORT", HOST an IPv4 address or an IPv6 one in
// brackets.
namespace vortanex::web {

// Where a plain `--serve` listens, so that a bookmark of yesterday's address still reaches
// the explorer: below Linux's range of ports handed out for outgoing connections (32768 and
// up), so none of those holds it. When it is taken, the next free port above it.
constexpr std::uint16_t defaultExplorerPort = 8517;
constexpr std::uint16_t defaultPortsTried = 64;  // the default and the ports above it

struct ListenAddress {
  boost::asio::ip::address host;
  std::uint16_t port = 0;  // 0: a free port chosen by the system
};

// "" is 127.0.0.1 with port 0 (the caller's default port then). Else the reason the text is not an
// address, such as
// "'localhost:80' is not HOST:PORT with HOST an IPv4 address or an IPv6 one in brackets".
std::variant<ListenAddress, std::string> parseListenAddress(std::string_view text);

// The host as a URL shows it: "127.0.0.1", "[::1]".
std::string urlHost(const boost::asio::ip::address& host);

// "127.0.0.1:8080", "[::1]:8080".
std::string hostAndPort(const boost::asio::ip::address& host, std::uint16_t port);

// The warning line for an address other than a loopback one, which anyone who can reach
// the machine can reach; "" for a loopback address.
std::string reachWarning(const ListenAddress& address);

}  // namespace vortanex::web
