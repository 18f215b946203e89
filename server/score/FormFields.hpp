#pragma once
// The fields of an application/x-www-form-urlencoded body, decoded ("+" is a space, "%XX" a byte)
// and looked up by name. Parsing is strict: a piece without "=", a bad escape, an empty name or a
// name given twice refuses the whole body, so a request is never half understood.

#include <map>
#include <string>
#include <string_view>

namespace dashra::score {

class FormFields {
 public:
  // False, with what is wrong in `error`, when the body is not a well-formed form.
  static bool Parse(std::string_view body, FormFields& fields, std::string& error);

  // nullptr when the form has no field of that name.
  const std::string* Find(std::string_view name) const;
  const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace dashra::score
