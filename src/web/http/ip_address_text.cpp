/*
 * Reads IPv4 and IPv6 text into Asio addresses byte by byte, and writes addresses back as text,
 * without the platform's own parser. readIpv6 hands a trailing dotted quad to readIpv4. ipText
 * builds its text from dottedQuad and appendHex. Each reader returns nullopt at the first
 * character or count that breaks its form.
 */
#include "web/http/ip_address_text.h"

#include <array>
#include <cstdint>

namespace vortanex::web {
namespace {

namespace ip = boost::asio::ip;

// -1 for any character that is not a hex digit, which readIpv6 then takes as a separator or
// refuses.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string dottedQuad(const std::uint8_t* bytes) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (i != 0) text += '.';
    text += std::to_string(bytes[i]);
  }
  return text;
}

// Writes one 16-bit group without leading zeros, always keeping the last digit: 0 gives "0",
// 0x0db8 gives "db8".
void appendHex(std::string& text, unsigned value) {
  constexpr char digits[] = "0123456789abcdef";
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const unsigned digit = (value >> shift) & 0xf;
    if (digit == 0 && !started && shift != 0) continue;
    started = true;
    text += digits[digit];
  }
}

}  // namespace

std::optional<ip::address_v4> readIpv4(std::string_view text) {
  ip::address_v4::bytes_type bytes{};
  std::size_t numbers = 0;
  bool inNumber = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) {
        if (++numbers > 4) return std::nullopt;
        inNumber = true;
      } else if (bytes[numbers - 1] == 0) {
        return std::nullopt;  // a leading zero
      }
      const unsigned value = bytes[numbers - 1] * 10u + static_cast<unsigned>(c - '0');
      // "256" stops here, and so does any fourth digit.
      if (value > 255) return std::nullopt;
      bytes[numbers - 1] = static_cast<unsigned char>(value);
    } else if (c == '.' && inNumber && numbers < 4) {
      inNumber = false;
    } else {
      return std::nullopt;
    }
  }
  // Fewer than four numbers, as in "1.2.3" or "1.2.3.", is refused, and so is empty text.
  if (numbers < 4 || !inNumber) return std::nullopt;
  return ip::address_v4(bytes);
}

std::optional<ip::address_v6> readIpv6(std::string_view text) {
  ip::address_v6::bytes_type bytes{};
  std::size_t filled = 0;                 // bytes of groups read
  std::optional<std::size_t> shortened;   // where "::" stands, in bytes
  std::size_t digits = 0;                 // of the group being read
  unsigned group = 0;
  std::size_t groupStart = 0;             // where the group being read starts in `text`
  std::size_t i = 0;
  if (text.empty()) return std::nullopt;
  // A leading ':' must begin "::"; starting at the second ':' lets it read as an empty group that
  // marks the shortening at byte 0.
  if (text[0] == ':') {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    i = 1;
    groupStart = 1;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (const int value = hexValue(c); value >= 0) {
      if (digits == 4) return std::nullopt;
      group = group << 4 | static_cast<unsigned>(value);
      ++digits;
    } else if (c == ':') {
      groupStart = i + 1;
      // A ':' with no digits before it is the second colon of "::". Only one is taken, and it is
      // recorded as the byte offset where the zeros will go; "1:::2" is refused at its third
      // colon.
      if (digits == 0) {
        if (shortened) return std::nullopt;
        shortened = filled;
        continue;
      }
      // A group followed by a ':' that ends the text, as in "1::2:", is refused, and so is a ninth
      // group.
      if (i + 1 == text.size() || filled + 2 > bytes.size()) return std::nullopt;
      bytes[filled++] = static_cast<unsigned char>(group >> 8);
      bytes[filled++] = static_cast<unsigned char>(group & 0xff);
      digits = 0;
      group = 0;
    } else if (c == '.' && filled + 4 <= bytes.size()) {
      const std::optional<ip::address_v4> quad = readIpv4(text.substr(groupStart));
      if (!quad) return std::nullopt;
      for (const unsigned char byte : quad->to_bytes()) bytes[filled++] = byte;
      digits = 0;
      break;
    } else {
      return std::nullopt;
    }
  }
  if (digits > 0) {
    if (filled + 2 > bytes.size()) return std::nullopt;
    bytes[filled++] = static_cast<unsigned char>(group >> 8);
    bytes[filled++] = static_cast<unsigned char>(group & 0xff);
  }
  if (shortened) {
    // In "1:2:3:4:5:6:7::8", all 16 bytes are filled, leaving "::" nothing to stand for.
    if (filled == bytes.size()) return std::nullopt;  // "::" would stand for no group
    // The bytes read after "::" move to the end, copied backwards because the ranges overlap, and
    // the gap is zeroed. For "2001:db8::7": shortened 4, filled 6, after 2, gap 10, so bytes 4-5
    // move to 14-15 and bytes 4-13 become 0.
    const std::size_t after = filled - *shortened;
    const std::size_t gap = bytes.size() - filled;
    for (std::size_t k = after; k-- > 0;) bytes[*shortened + gap + k] = bytes[*shortened + k];
    for (std::size_t k = 0; k < gap; ++k) bytes[*shortened + k] = 0;
    filled = bytes.size();
  }
  // Without "::", exactly eight groups are needed.
  if (filled != bytes.size()) return std::nullopt;
  return ip::address_v6(bytes);
}

std::string ipText(const ip::address& address) {
  if (address.is_v4()) return dottedQuad(address.to_v4().to_bytes().data());
  const ip::address_v6::bytes_type bytes = address.to_v6().to_bytes();
  std::array<unsigned, 8> groups{};
  for (std::size_t g = 0; g < groups.size(); ++g) groups[g] = bytes[2 * g] << 8 | bytes[2 * g + 1];
  // The longest run of zero groups, the first of equal ones; one group alone is not shortened.
  std::size_t bestStart = 0;
  std::size_t bestLength = 0;
  for (std::size_t g = 0; g < groups.size();) {
    std::size_t end = g;
    while (end < groups.size() && groups[end] == 0) ++end;
    // The strict > keeps the first of equal runs. For "::1", groups 0-6 give bestStart 0 and
    // bestLength 7.
    if (end - g > bestLength) {
      bestStart = g;
      bestLength = end - g;
    }
    g = end == g ? g + 1 : end;
  }
  if (bestLength < 2) bestLength = 0;
  std::string text;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Only the run's first group writes a ':'; together with the ':' before the next group, this
    // makes "::".
    if (bestLength != 0 && g >= bestStart && g < bestStart + bestLength) {
      if (g == bestStart) text += ':';
      continue;
    }
    if (g != 0) text += ':';
    // An IPv4 address carried in the last two groups: "::1.2.3.4", "::ffff:1.2.3.4".
    if (g == 6 && bestLength != 0 && bestStart == 0 &&
        (bestLength == 6 || (bestLength == 5 && groups[5] == 0xffff))) {
      text += dottedQuad(bytes.data() + 12);
      return text;
    }
    appendHex(text, groups[g]);
  }
  // A run that reaches the last group still needs its second colon, as in "1::" or "::".
  if (bestLength != 0 && bestStart + bestLength == groups.size()) text += ':';
  return text;
}

}  // namespace vortanex::web
