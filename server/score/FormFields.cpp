/*
 * Decodes a URL-encoded form body into uniquely named values and looks them up. Parse clears old
 * values, cuts the body at "&" and each piece at its first "=", then decodes both halves. After a
 * failure the fields read so far remain, so the result is complete only when Parse returns true.
 */
#include "FormFields.hpp"

namespace dashra::score {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(std::string_view encoded, std::string& decoded) {
  decoded.clear();
  decoded.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '+') {
      decoded.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // the letter "A".
      if (i + 2 >= encoded.size()) return false;
      int high = HexValue(encoded[i + 1]);
      int low = HexValue(encoded[i + 2]);
      if (high < 0 || low < 0) return false;
      decoded.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      decoded.push_back(c);
    }
  }
  return true;
}

}  // namespace

bool FormFields::Parse(std::string_view body, FormFields& fields, std::string& error) {
  fields.values_.clear();
  if (body.empty()) return true;
  std::size_t start = 0;
  // The bound includes the size, so a trailing "&" yields one more, empty piece, which is refused
  // for lacking "=".
  while (start <= body.size()) {
    std::size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view piece = body.substr(start, end - start);
    std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      error = "a form piece has no '='";
      return false;
    }
    std::string name;
    std::string value;
    // Decoding comes after splitting, so "%26" and "%3D" become "&" and "=" inside a value without
    // separating anything.
    if (!Decode(piece.substr(0, equals), name) || !Decode(piece.substr(equals + 1), value)) {
      error = "a form piece has a bad %-escape";
      return false;
    }
    if (name.empty()) {
      error = "a form field has no name";
      return false;
    }
    if (!fields.values_.emplace(std::move(name), std::move(value)).second) {
      error = "a form field is given twice";
      return false;
    }
    start = end + 1;
  }
  return true;
}

const std::string* FormFields::Find(std::string_view name) const {
  auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

}  // namespace dashra::score
