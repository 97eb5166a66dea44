#pragma once

#include <boost/asio/ip/address.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>  // before the Asio headers under g++ 12 in C++20

// IP addresses as text, read and written by the program itself, so that every platform takes
// and shows the same forms: those of the GNU C library's inet_pton and inet_ntop. (Windows'
// own reading also takes "127.1", "0x7f.0.0.1" and "0177.0.0.1", each another address.)
namespace vortanex::web {

// A dotted quad: four decimal numbers from 0 to 255, none with a leading zero but 0 itself.
std::optional<boost::asio::ip::address_v4> readIpv4(std::string_view text);

// Eight groups of 1 to 4 hex digits (either case) separated by ':', one run of groups
// shortened to "::", the last two groups perhaps a dotted quad; no zone ("%eth0").
std::optional<boost::asio::ip::address_v6> readIpv6(std::string_view text);

// "127.0.0.1"; "::1", "2001:db8::7", "::ffff:192.0.2.1": the longest run of two or more zero
// groups (the first of equal runs) shortened to "::", hex in lowercase.
std::string ipText(const boost::asio::ip::address& address);

}  // namespace vortanex::web
