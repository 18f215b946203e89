#include "progression/ProfileValue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/GameServices.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {

namespace {

// The verified value of a protected entry; "" when missing or failing its check.
std::string Verified(const char* key) {
  return SaveLoadData::LoadData(key, true);
}

void Store(const char* key, const std::string& value) {
  SaveLoadData::SaveData(key, value, true);
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ";" : "") + items[i];
  return out;
}

// A stored decimal held to [min, max], digits beyond the int range included. Text that is not a
// decimal number is accumulated digit by digit like Modules::IntParseFast (garbage in, garbage
// out), but within the range.
int ParseInRange(const std::string& text, int min, int max) {
  std::string_view digits = text;
  const bool negative = digits.size() > 1 && digits[0] == '-' &&
                        digits.find_first_not_of("0123456789", 1) == std::string_view::npos;
  if (negative) digits.remove_prefix(1);
  // Pinned far outside the int range, so further characters can neither overflow nor bring a
  // value that was beyond the range back into it.
  constexpr long long pin = 1LL << 40;
  long long value = 0;
  for (char c : digits) value = std::clamp(value * 10 + (c - '0'), -pin, pin);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, min, max));
}

int ParseInt(const std::string& text, const ProfileKeys::Int& value) {
  return text.empty() ? value.fallback : ParseInRange(text, value.min, value.max);
}

// Owned codes as the game keeps them: each a code, each once, the starting one always owned.
StringList OwnedCodes(const std::vector<std::string>& items, const std::string& starting) {
  StringList owned;
  for (const std::string& item : items)
    if (ProfileKeys::IsItemCode(item) && std::find(owned.begin(), owned.end(), item) == owned.end())
      owned.push_back(item);
  if (std::find(owned.begin(), owned.end(), starting) == owned.end()) owned.insert(owned.begin(), starting);
  return owned;
}

}  // namespace

std::vector<std::string> ProfileValue::Split(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(';', start);
    items.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return items;
    start = at + 1;
  }
}

void ProfileValue::Load(const ProfileKeys::Int& entry) {
  *entry.field = ParseInt(Verified(entry.key), entry);
}
void ProfileValue::Save(const ProfileKeys::Int& entry) {
  Store(entry.key, std::to_string(*entry.field));
}

void ProfileValue::Load(const ProfileKeys::Count& entry) {
  std::string text = Verified(entry.key);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size())
    *entry.field = std::max(value, 0);
}
void ProfileValue::Save(const ProfileKeys::Count& entry) {
  Store(entry.key, std::to_string(*entry.field));
}

void ProfileValue::Load(const ProfileKeys::RoundedFloat& entry) {
  if (std::string text = Verified(entry.key); !text.empty())
    *entry.field = static_cast<float>(ParseInRange(text, 0, ProfileKeys::noLimit));
}
void ProfileValue::Save(const ProfileKeys::RoundedFloat& entry) {
  // A float beyond the stored integers is kept as the largest of them.
  double value = std::isfinite(*entry.field) ? std::clamp<double>(*entry.field, 0, ProfileKeys::noLimit) : 0;
  Store(entry.key, std::to_string(RoundToInt(value)));
}

void ProfileValue::Load(const ProfileKeys::Thousandths& entry) {
  std::string text = Verified(entry.key);
  // A leading "-" negates what the other characters, every "-" removed, say.
  bool negative = !text.empty() && text[0] == '-';
  if (negative) std::erase(text, '-');
  int thousandths = ParseInRange(text, 0, ProfileKeys::noLimit);
  *entry.field = (negative ? -thousandths : thousandths) / 1000.0f;
}
void ProfileValue::Save(const ProfileKeys::Thousandths& entry) {
  double value = std::isfinite(*entry.field) ? static_cast<double>(*entry.field) * 1000.0 : 0;
  value = std::clamp<double>(value, -ProfileKeys::noLimit, ProfileKeys::noLimit);
  Store(entry.key, std::to_string(RoundToInt(value)));
}

std::string ProfileValue::Read(const ProfileKeys::Text& entry) {
  std::string text = Verified(entry.key);
  return text.empty() || (entry.accepts && !entry.accepts(text)) ? entry.fallback : text;
}
void ProfileValue::Write(const ProfileKeys::Text& entry, const std::string& value) {
  Store(entry.key, value);
}
void ProfileValue::Load(const ProfileKeys::Text& entry) {
  *entry.field = Read(entry);
}
void ProfileValue::Save(const ProfileKeys::Text& entry) {
  Write(entry, *entry.field);
}

void ProfileValue::Load(const ProfileKeys::List& entry) {
  std::string text = Verified(entry.key);
  if (text.empty() && !entry.fallback) return;
  std::vector<std::string> items = Split(text.empty() ? entry.fallback : text);
  *entry.field = entry.ownedCodes ? OwnedCodes(items, entry.fallback) : items;
}
void ProfileValue::Save(const ProfileKeys::List& entry) {
  Store(entry.key, Join(*entry.field));
}

void ProfileValue::Load(const ProfileKeys::Ints& entry) {
  std::vector<std::string> items = Split(Verified(entry.key));
  for (size_t i = 0; i < entry.parts.size(); ++i)
    *entry.parts[i].field = ParseInt(i < items.size() ? items[i] : "", entry.parts[i]);
}
void ProfileValue::Save(const ProfileKeys::Ints& entry) {
  std::vector<std::string> items;
  for (const ProfileKeys::Int& part : entry.parts) items.push_back(std::to_string(*part.field));
  Store(entry.key, Join(items));
}

int ProfileValue::Read(const ProfileKeys::DirectInt& entry) {
  PreferencesStore* store = GameServices::store;
  int value = store ? store->GetInt(entry.key).value_or(entry.fallback) : entry.fallback;
  return std::clamp(value, entry.min, entry.max);
}
void ProfileValue::Write(const ProfileKeys::DirectInt& entry, int value) {
  PreferencesStore* store = GameServices::store;
  if (!store) return;
  store->SetInt(entry.key, value);
  store->Save();
}

}  // namespace dashra
