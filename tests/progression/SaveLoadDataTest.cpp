#include <gtest/gtest.h>

#include <set>

#include "online/ScoreProtocol.hpp"
#include "progression/SaveLoadData.hpp"
#include "support/ProfileFixture.hpp"

namespace dashra {
namespace {

TEST(SaveLoadDataCipherTest, TheAlphabetHas67DistinctCharactersOfTheRightKinds) {
  std::set<std::string> distinct(SaveLoadData::banKyTu.begin(), SaveLoadData::banKyTu.end());
  EXPECT_EQ(distinct.size(), 67u);
  for (const char* c : {"0", "9", "a", "z", "A", "Z", ";", "-", ".", ",", "/"})
    EXPECT_TRUE(distinct.count(c)) << c;
  EXPECT_EQ(SaveLoadData::IndexInAlphabet(' '), -1);
  // The score server refuses mission and challenge records with any other character.
  EXPECT_EQ(ScoreProtocol::recordCharacters.size(), 67u);
  for (char c : ScoreProtocol::recordCharacters) EXPECT_NE(SaveLoadData::IndexInAlphabet(c), -1) << c;
}

TEST(SaveLoadDataCipherTest, TheKeyIsCutOrRepeatedToTheLengthOfTheText) {
  auto shifts = [](const std::string& key) {
    std::vector<int> s;
    for (char c : key) s.push_back(SaveLoadData::IndexInAlphabet(c));
    return s;
  };
  // longer key: only its first characters
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abc", "xyzw9"), shifts("xyz"));
  // shorter key: repeated, then its first n mod m characters
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abcdefg", "xyz"), shifts("xyzxyzx"));
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abc", "xyz"), shifts("xyz"));
  // characters outside the alphabet in the key are skipped; the last slots keep 0
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abcd", "x y_"),
            (std::vector<int>{shifts("x")[0], shifts("y")[0], 0, 0}));
  // an empty key shifts nothing (instead of dividing by zero)
  EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("abc", ""), (std::vector<int>{0, 0, 0}));
}

TEST(SaveLoadDataCipherTest, EncipheringShiftsWithinTheAlphabetAndDecipheringUndoesIt) {
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("000", "123"), "123");
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("/", "1"), "0");  // wraps around the end of the alphabet
  for (std::string value : {"12345", "001;002;007", "-1250", "Play42", "1;1;2000", "aZ,./;-"}) {
    std::string enciphered = SaveLoadData::MaHoaVigenere(value, "a1b2c");
    EXPECT_EQ(enciphered.size(), value.size());
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(enciphered, "a1b2c"), value);
  }
  // characters outside the alphabet are dropped, so such a value never reads back
  EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b_c", "00000"), "abc");
}

class SaveLoadDataTest : public ProfileFixture {};

TEST_F(SaveLoadDataTest, AProtectedValueReadsBackOnlyWhileBothCopiesAgree) {
  SaveLoadData::khoaBiMat = "a1b2c";
  SaveLoadData::SaveData("SaveCoin", "1500", true);
  EXPECT_EQ(store->GetString("SaveCoin"), "1500");
  EXPECT_NE(store->GetString("SaveCoinmh"), "1500");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1500");

  store->SetString("SaveCoin", "99999");  // edited by hand
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), "99999");

  SaveLoadData::SaveData("SaveKey", "7", true);
  store->DeleteKey("SaveKeymh");
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");

  SaveLoadData::SaveData("SaveSkis", "5", true);
  SaveLoadData::khoaBiMat = "zzzzz";  // another device
  EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), "");

  SaveLoadData::SaveData("NetworkNamePlay", "Big Runner", true);
  EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "");
}

TEST_F(SaveLoadDataTest, DeletionRemovesTheValueWithItsTwin) {
  SaveLoadData::SaveData("SaveCoin", "10", true);
  SaveLoadData::DeleteVar("SaveCoin");
  EXPECT_FALSE(store->HasKey("SaveCoin"));
  EXPECT_FALSE(store->HasKey("SaveCoinmh"));
  SaveLoadData::SaveData("SaveKey", "1", true);
  store->SetInt("SaveTotalUseGame", 3);
  SaveLoadData::DeleteAllVar();
  EXPECT_FALSE(store->HasKey("SaveKey"));
  EXPECT_FALSE(store->HasKey("SaveTotalUseGame"));
}

}  // namespace
}  // namespace dashra
