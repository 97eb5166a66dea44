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

struct ListenAddress {
  boost::asio::ip::address host;
  std::uint16_t port = 0;  // 0: a free port chosen by the system
};

// "" is 127.0.0.1 with a free port. Else the reason the text is not an address, such as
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
