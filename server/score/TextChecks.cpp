/*
 * Decodes strict UTF-8 one code point at a time, checks whole strings with that decoder, and scans
 * bytes or parses bounded decimals without keeping state between calls.
 */
#include "TextChecks.hpp"

namespace dashra::score {

// Needs `at` < text.size(). `at` moves only on success, while `codePoint` may hold a partial value
// after a failure.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& codePoint) {
  auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    codePoint = byte;
    ++at;
    return true;
  }
  std::size_t length = 0;
  if (byte >= 0xC2 && byte <= 0xDF) {
    length = 2;
    codePoint = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    length = 3;
    codePoint = byte & 0x0F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    length = 4;
    codePoint = byte & 0x07;
  } else {
    return false;  // a continuation byte first, or a lead byte that only overlong forms use
  }
  if (at + length > text.size()) return false;
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Refuses overlong forms the lead byte cannot reveal, such as E0 80 80 for 0.
  if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) return false;
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return false;
  at += length;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  char32_t codePoint = 0;
  while (at < text.size()) {
    if (!NextCodePoint(text, at, codePoint)) return false;
  }
  return true;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for controls.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::optional<std::int64_t> ParseDigits(std::string_view text, int maxDigits, std::int64_t maxValue) {
  constexpr int mostDigits = 18;  // every 18-digit number fits in 63 bits
  if (maxDigits > mostDigits) maxDigits = mostDigits;
  // Leading zeros count as digits: "007" fails with maxDigits 2. Bounding the length first keeps
  // the sum below from overflowing.
  if (text.empty() || text.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > maxValue) return std::nullopt;
  return value;
}

}  // namespace dashra::score
