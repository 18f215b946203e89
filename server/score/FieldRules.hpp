#pragma once
// What each request's form must hold: exactly the listed fields, each well formed for its kind.
// Everything stored or echoed in a board line is checked here, so the lines stay parseable for
// every player: no field separator, no line break, valid UTF-8, bounded length.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "FormFields.hpp"

namespace dashra::score {

enum class FieldKind {
  fixed,     // exactly FieldRule::fixedValue
  playerId,  // 1 to maxPlayerIdBytes of text
  name,      // 0 to maxNameBytes of text
  picture,   // "Null" or an http:// or https:// address of at most maxPictureBytes
  country,   // "Null" or two capital ASCII letters
  count,     // a whole number from 0 to maxCount in decimal digits
  date,      // a calendar date as year-month-day (see CalendarDate)
};

struct FieldRule {
  std::string_view name;
  FieldKind kind;
  std::string_view fixedValue = {};
};

constexpr std::size_t maxPlayerIdBytes = 128;
constexpr std::size_t maxNameBytes = 96;
constexpr std::size_t maxPictureBytes = 512;
// The game holds scores and tallies in 32-bit integers.
constexpr std::int64_t maxCount = 2147483647;

// True when the form holds exactly the fields of `rules`, each well formed; otherwise false, with
// the first problem (naming the field) in `error`.
bool CheckFields(const FormFields& form, std::span<const FieldRule> rules, std::string& error);

// The value of a field of kind count; nullopt when it is not one.
std::optional<std::int64_t> ParseCount(std::string_view text);

}  // namespace dashra::score
