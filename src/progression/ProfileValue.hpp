#pragma once
// Moves one profile entry (ProfileKeys) between its hub field and the preferences store, in the
// entry's stored format, holding loaded values to the entry's range. Protected entries go through
// SaveLoadData (value and twin, committed at once); a value that fails its check reads as missing.

#include <string>
#include <vector>

#include "progression/ProfileKeys.hpp"

namespace dashra {

class ProfileValue {
 public:
  static void Load(const ProfileKeys::Int& entry);
  static void Save(const ProfileKeys::Int& entry);
  static void Load(const ProfileKeys::Count& entry);
  static void Save(const ProfileKeys::Count& entry);
  static void Load(const ProfileKeys::RoundedFloat& entry);
  static void Save(const ProfileKeys::RoundedFloat& entry);
  static void Load(const ProfileKeys::Thousandths& entry);
  static void Save(const ProfileKeys::Thousandths& entry);
  static void Load(const ProfileKeys::Text& entry);
  static void Save(const ProfileKeys::Text& entry);
  static void Load(const ProfileKeys::List& entry);
  static void Save(const ProfileKeys::List& entry);
  static void Load(const ProfileKeys::Ints& entry);
  static void Save(const ProfileKeys::Ints& entry);

  // A text entry without a hub field: its accepted value, or its fallback.
  static std::string Read(const ProfileKeys::Text& entry);
  static void Write(const ProfileKeys::Text& entry, const std::string& value);
  // A plain integer entry: held to its range, the fallback when missing. Writing commits at once.
  static int Read(const ProfileKeys::DirectInt& entry);
  static void Write(const ProfileKeys::DirectInt& entry, int value);
  // Items of a ";"-joined record (an empty item stays an empty item).
  static std::vector<std::string> Split(const std::string& text);
};

}  // namespace dashra
