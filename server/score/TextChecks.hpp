#pragma once
// Checks on text that comes from outside: form fields and schedule records.

#include <cstdint>
#include <optional>
#include <string_view>

namespace dashra::score {

// Reads the code point that starts at byte `at` and moves `at` past it. False when the bytes there
// are not well-formed UTF-8.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& codePoint);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// A control character (below U+0020, or U+007F) anywhere in the text. Board lines and records are
// lines of text, so a line feed or carriage return inside a field would split a row in two.
bool HasControlCharacter(std::string_view text);

// The value of a text made only of 1 to `maxDigits` ASCII digits, if it is at most `maxValue`.
std::optional<std::int64_t> ParseDigits(std::string_view text, int maxDigits, std::int64_t maxValue);

}  // namespace dashra::score
