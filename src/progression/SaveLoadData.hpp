#pragma once
// Protected profile entries. A value V under key K is stored twice: K holds V in plain text and
// K + "mh" holds V enciphered with a Vigenere cipher over a 67-character alphabet, keyed with the
// first five characters of the device identifier. A value is accepted on reading only when both
// copies agree, so edited values, missing twins and profiles copied from another device read as
// "" and fall back to their defaults. Every write is flushed (committed) at once.

#include <array>
#include <string>
#include <vector>

namespace dashra {

class PreferencesStore;

class SaveLoadData {
 public:
  // The cipher alphabet. Its order is fixed for the life of the game: stored twins depend on it.
  static const std::array<std::string, 67> banKyTu;
  // The cipher key: the built-in initial key until the profile load sets the device's.
  static inline std::string khoaBiMat;

  // While one of these lives, the writes are buffered and committed together when the last one
  // ends: a purchase keeps the coins it cost and what they bought both or neither.
  class OneCommit {
   public:
    OneCommit() { ++open_; }
    ~OneCommit();
    OneCommit(const OneCommit&) = delete;
    OneCommit& operator=(const OneCommit&) = delete;
  };

  static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
  static std::string LoadData(const std::string& varName, bool MaHoa);
  static void DeleteVar(const std::string& varName);
  static void DeleteAllVar();

  static std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
  static std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);
  static std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);
  // Position of a one-byte character in the alphabet, -1 when it is not part of it.
  static int IndexInAlphabet(char c);

 private:
  static void Commit();
  static inline int open_ = 0;  // OneCommit scopes alive
};

}  // namespace dashra
