/*
 * Splits "HOST:PORT" text into a ListenAddress using the program's own address readers, and
 * formats hosts for URLs and for the warning about a reachable address. Any refusal comes back as
 * the variant's string, which quotes the whole text.
 */
#include "web/http/listen_address.h"

#include <charconv>

#include "web/http/ip_address_text.h"

namespace vortanex::web {
namespace {

namespace ip = boost::asio::ip;

std::string refusal(std::string_view text) {
  std::string problem = "'";
  problem += text;
  return problem +
         "' is not HOST:PORT with HOST an IPv4 address or an IPv6 one in brackets and PORT a "
         "number from 0 to 65535";
}

}  // namespace

std::variant<ListenAddress, std::string> parseListenAddress(std::string_view text) {
  if (text.empty()) return ListenAddress{ip::address_v4::loopback(), 0};
  // The last colon separates the port, so the colons of a bracketed IPv6 host stay in it:
  // "[::1]:80" gives host "[::1]". An unbracketed "::1" leaves host "::", which readIpv4 then
  // refuses.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return refusal(text);
  const std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  ListenAddress address;
  // Digits only: no sign, no blank, no leading "0x".
  if (port.empty() || port.size() > 5 ||
      port.find_first_not_of("0123456789") != std::string_view::npos) {
    return refusal(text);
  }
  unsigned number = 0;
  std::from_chars(port.data(), port.data() + port.size(), number);
  if (number > 65535) return refusal(text);
  address.port = static_cast<std::uint16_t>(number);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    // A zone ("%eth0") is refused with the rest that is not a plain address.
    const std::optional<ip::address_v6> v6 = readIpv6(host.substr(1, host.size() - 2));
    if (!v6) return refusal(text);
    address.host = *v6;
  } else {
    const std::optional<ip::address_v4> v4 = readIpv4(host);
    if (!v4) return refusal(text);
    address.host = *v4;
  }
  return address;
}

std::string urlHost(const ip::address& host) {
  // IPv6 hosts are bracketed so that their colons are not taken for the port's.
  if (!host.is_v6()) return ipText(host);
  std::string text = "[";
  text += ipText(host);
  text += ']';
  return text;
}

std::string hostAndPort(const ip::address& host, std::uint16_t port) {
  return urlHost(host) + ":" + std::to_string(port);
}

std::string reachWarning(const ListenAddress& address) {
  // A loopback host gets the empty string, with no warning line.
  if (address.host.is_loopback()) return "";
  return "vortanex: warning: the design explorer at " + hostAndPort(address.host, address.port) +
         " can be reached by anyone who can reach this machine\n";
}

}  // namespace vortanex::web
