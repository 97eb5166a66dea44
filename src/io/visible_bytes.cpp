#include "io/visible_bytes.h"

namespace vortanex {
namespace {

unsigned char byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The length of the well-formed UTF-8 sequence of two to four bytes that starts `bytes`,
// or 0 when none starts there (a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, or a sequence cut short).
std::size_t multiByteSequenceLength(std::string_view bytes) {
  const unsigned char lead = byteAt(bytes, 0);
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // overlong below U+0800
    if (lead == 0xED) secondHigh = 0x9F;  // surrogates U+D800 to U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // overlong below U+10000
    if (lead == 0xF4) secondHigh = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  if (byteAt(bytes, 1) < secondLow || byteAt(bytes, 1) > secondHigh) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byteAt(bytes, i) < 0x80 || byteAt(bytes, i) > 0xBF) return 0;
  }
  return length;
}

void appendEscape(std::string& out, unsigned char byte) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += hexDigits[byte >> 4];
  out += hexDigits[byte & 0x0F];
}

}  // namespace

std::string visibleBytes(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char byte = byteAt(bytes, i);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
      ++i;
    } else if (const std::size_t length = multiByteSequenceLength(bytes.substr(i)); length > 0) {
      shown += bytes.substr(i, length);
      i += length;
    } else {
      appendEscape(shown, byte);
      ++i;
    }
  }
  return shown;
}

bool isWellFormedUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (byteAt(bytes, i) < 0x80) {
      ++i;
    } else if (const std::size_t length = multiByteSequenceLength(bytes.substr(i)); length > 0) {
      i += length;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace vortanex
