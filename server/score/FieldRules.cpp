/*
 * Checks a submitted form against a list of field rules and words the first problem found.
 * CheckFields refuses names outside the rules, then takes the rules in order and passes each value
 * to Matches; when that fails, Expected describes the rule for the message. The two switches cover
 * the same kinds and limits, so a change to one needs the same change in the other.
 */
#include "FieldRules.hpp"

#include "CalendarDate.hpp"
#include "TextChecks.hpp"
#include "online/ScoreProtocol.hpp"

namespace dashra::score {

namespace {

// Text that can travel inside a board line or record.
bool IsLineText(std::string_view text) {
  return IsValidUtf8(text) && !HasControlCharacter(text) &&
         text.find(ScoreProtocol::fieldSeparator) == std::string_view::npos;
}

bool IsPicture(std::string_view text) {
  if (text == ScoreProtocol::noValue) return true;
  if (text.size() > maxPictureBytes || !IsLineText(text) || text.find(' ') != std::string_view::npos)
    return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (text.size() > scheme.size() && text.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

bool IsCountry(std::string_view text) {
  if (text == ScoreProtocol::noValue) return true;
  // Only the form is checked: "ZZ" passes whether or not such a country exists.
  return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

// What a value of this kind must be, for the error message.
std::string Expected(const FieldRule& rule) {
  switch (rule.kind) {
    case FieldKind::fixed:
      return "\"" + std::string(rule.fixedValue) + "\"";
    case FieldKind::playerId:
      return "1 to " + std::to_string(maxPlayerIdBytes) +
             " bytes of UTF-8 text without ';' or control characters";
    case FieldKind::name:
      return "at most " + std::to_string(maxNameBytes) +
             " bytes of UTF-8 text without ';' or control characters";
    case FieldKind::picture:
      return "\"Null\" or an http or https address of at most " + std::to_string(maxPictureBytes) +
             " bytes without spaces, ';' or control characters";
    case FieldKind::country:
      return "\"Null\" or two capital letters";
    case FieldKind::count:
      return "a whole number from 0 to " + std::to_string(maxCount);
    case FieldKind::date:
      return "a calendar date as year-month-day";
  }
  return {};
}

bool Matches(const FieldRule& rule, std::string_view value) {
  switch (rule.kind) {
    case FieldKind::fixed:
      return value == rule.fixedValue;
    case FieldKind::playerId:
      return !value.empty() && value.size() <= maxPlayerIdBytes && IsLineText(value);
    case FieldKind::name:
      return value.size() <= maxNameBytes && IsLineText(value);
    case FieldKind::picture:
      return IsPicture(value);
    case FieldKind::country:
      return IsCountry(value);
    case FieldKind::count:
      return ParseCount(value).has_value();
    case FieldKind::date:
      return CalendarDate::Parse(value).has_value();
  }
  // Reached only when the kind holds a value outside the enumeration; such a field is refused.
  return false;
}

}  // namespace

std::optional<std::int64_t> ParseCount(std::string_view text) {
  // Ten digits are as many as maxCount has; the upper limit then refuses ten-digit values such as
  // 2147483648.
  return ParseDigits(text, 10, maxCount);
}

bool CheckFields(const FormFields& form, std::span<const FieldRule> rules, std::string& error) {
  // Unknown names are looked for first, so a misspelt field is reported as unknown and not as
  // missing. The message does not repeat the name that was sent.
  for (const auto& [name, value] : form.All()) {
    bool known = false;
    for (const FieldRule& rule : rules) known = known || rule.name == name;
    if (!known) {
      error = "unknown field";
      return false;
    }
  }
  // Every name in the form is known by now, so finding each rule's field proves that the form
  // holds exactly the listed ones.
  for (const FieldRule& rule : rules) {
    const std::string* value = form.Find(rule.name);
    if (!value) {
      error = "missing field '" + std::string(rule.name) + "'";
      return false;
    }
    if (!Matches(rule, *value)) {
      error = "field '" + std::string(rule.name) + "' is not " + Expected(rule);
      return false;
    }
  }
  return true;
}

}  // namespace dashra::score
