/*
 * Reads typed fields out of one JSON object and turns bad values into entries of a shared error
 * list. The field readers start with Take, which notes the key or, if it is absent, ends the read
 * silently with the default in place. A value is checked in full before the target is written.
 * Finish compares the object's keys with the noted ones, so it has to come after all reads. The
 * JSON and the error list are held by reference and must outlive the reader.
 */
#include "platform/engine/PrefabReader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace dashra {

namespace {
// Shortest text that reads back as the same float ("0", "2.5", "1e+06").
std::string FormatNumber(double value) {
  // Limits arrive as floats widened to double; without the cast back, 0.1f would print as
  // 0.10000000149 and more digits.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

PrefabReader::PrefabReader(const Json& object, std::string file, std::string entry,
                           std::vector<std::string>& errors, const AssetLibrary* assets)
    : object_(object), file_(std::move(file)), entry_(std::move(entry)), errors_(errors), assets_(assets) {}

void PrefabReader::Error(const char* field, const std::string& what) {
  errors_.push_back(file_ + ": " + entry_ + ": field '" + field + "': " + what);
}

// The key is noted before its value is checked, so a field with a bad value is not reported a
// second time as unknown.
bool PrefabReader::Take(const char* name) {
  if (!Has(name)) return false;
  taken_.emplace_back(name);
  return true;
}

// The pointer leads into the caller's JSON and is valid only as long as that is; null means the
// field is absent.
const PrefabReader::Json* PrefabReader::Raw(const char* name) {
  return Take(name) ? &object_[name] : nullptr;
}

void PrefabReader::Field(const char* name, float& out, float min, float max) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  if (!v.is_number()) return Error(name, "expected a number");
  double d = v.get<double>();
  // Checked as a double, before narrowing, so 1e300 is caught while it is still a finite value.
  // NaN needs the first test because it passes both comparisons.
  if (!std::isfinite(d) || d < min || d > max) {
    return Error(name, "value " + FormatNumber(d) + " out of range [" + FormatNumber(min) + ", " +
                           FormatNumber(max) + "]");
  }
  out = static_cast<float>(d);
}

void PrefabReader::Field(const char* name, int& out, int min, int max) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  // A number written as 2.0 is a floating-point value in JSON and is refused here.
  if (!v.is_number_integer()) return Error(name, "expected an integer");
  // Read wider than int, so 3000000000 is reported as out of range instead of wrapping.
  long long i = v.get<long long>();
  if (i < min || i > max) {
    return Error(name, "value " + std::to_string(i) + " out of range [" + std::to_string(min) + ", " +
                           std::to_string(max) + "]");
  }
  out = static_cast<int>(i);
}

void PrefabReader::Field(const char* name, bool& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  if (!v.is_boolean()) return Error(name, "expected true or false");
  out = v.get<bool>();
}

void PrefabReader::Field(const char* name, std::string& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  if (!v.is_string()) return Error(name, "expected a text");
  out = v.get<std::string>();
}

bool PrefabReader::Number(const Json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > maxMagnitude) return false;
  out = static_cast<float>(d);
  return true;
}

// The length must match exactly. On failure `out` may be partly written: [1, "a", 3] stores the 1
// and then stops, so the callers here pass scratch storage and copy it only on success.
bool PrefabReader::Numbers(const Json& v, size_t n, float* out) {
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!Number(v[i], out[i])) return false;
  return true;
}

namespace {
std::string NumbersExpected(size_t n) {
  return "expected " + std::to_string(n) + " numbers, each within ±" +
         FormatNumber(PrefabReader::maxMagnitude);
}
}  // namespace

void PrefabReader::Field(const char* name, Vector2& out) {
  if (!Take(name)) return;
  float f[2];
  if (!Numbers(object_[name], 2, f)) return Error(name, NumbersExpected(2));
  out = {f[0], f[1]};
}

void PrefabReader::Field(const char* name, Vector3& out) {
  if (!Take(name)) return;
  float f[3];
  if (!Numbers(object_[name], 3, f)) return Error(name, NumbersExpected(3));
  out = {f[0], f[1], f[2]};
}

void PrefabReader::RangeField(const char* name, Vector2& out, float min, float max) {
  if (!Take(name)) return;
  float f[2];
  // Testing the low end against min and the high end against max is enough, as the order check
  // below covers the rest. [5, 2] within [0, 10] passes here and fails there.
  if (!Numbers(object_[name], 2, f) || f[0] < min || f[1] > max)
    return Error(
        name, "expected a range [low, high] within [" + FormatNumber(min) + ", " + FormatNumber(max) + "]");
  if (f[0] > f[1])
    return Error(
        name, "the range's low end " + FormatNumber(f[0]) + " is above its high end " + FormatNumber(f[1]));
  out = {f[0], f[1]};
}

// Only reports; both values stay as read. Equal ends are accepted.
void PrefabReader::Ordered(const char* lowName, float low, const char* highName, float high) {
  if (low > high)
    Error(highName, "value " + FormatNumber(high) + " is below " + lowName + " " + FormatNumber(low) +
                        " (the range is empty)");
}

void PrefabReader::Field(const char* name, Color& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  // Alpha starts at 1 and keeps it when only three numbers are given.
  float f[4] = {1, 1, 1, 1};
  if (v.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = v.get<std::string>();
    // Maps two digits to 0..1, so "80" gives 128 / 255, about 0.502. std::stoi throws on text that
    // is not a number, so this is called only after the check below.
    auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              std::all_of(s.begin() + 1, s.end(),
                          [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!ok) return Error(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or 3-4 numbers 0..1");
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  // A list of four fails the first call on its length, before anything is written, and is then
  // read by the second.
  if (!(Numbers(v, 3, f) || Numbers(v, 4, f)) ||
      !std::all_of(f, f + 4, [](float c) { return c >= 0 && c <= 1; }))
    return Error(name, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or 3-4 numbers 0..1");
  out = {f[0], f[1], f[2], f[3]};
}

void PrefabReader::Field(const char* name, std::vector<std::string>& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_string(); }))
    return Error(name, "expected a list of texts");
  // The list replaces the defaults instead of adding to them; an empty list leaves none.
  out.clear();
  for (auto& e : v) out.push_back(e.get<std::string>());
}

void PrefabReader::Field(const char* name, std::vector<float>& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  // Filled apart from `out`, because Numbers can fail halfway through.
  std::vector<float> numbers(v.is_array() ? v.size() : 0);
  if (!v.is_array() || !Numbers(v, v.size(), numbers.data()))
    return Error(name, "expected a list of numbers, each within ±" + FormatNumber(maxMagnitude));
  out = std::move(numbers);
}

void PrefabReader::NodeRef(const char* name, Node*& out) {
  if (!Take(name)) return;
  const Json& v = object_[name];
  if (!v.is_string()) return Error(name, "expected the path of a node of this template");
  // Keeps the address of `out`, since the target may not be built yet. The owner of `out` must
  // stay in place until BuildNode has written through it.
  pendingRefs_.push_back({&out, v.get<std::string>(), name});
}

void PrefabReader::Finish() {
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items()) {
    // The loader reads "type" without going through this reader, so it is never among the noted
    // keys.
    if (key == "type") continue;
    if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) Error(key.c_str(), "unknown field");
  }
}

}  // namespace dashra
