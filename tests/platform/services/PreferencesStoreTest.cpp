// The rules every preferences store keeps, checked on the memory store and on the SQLite file
// store alike. "Relaunch" is what the next launch of the game would read.

#include <gtest/gtest.h>

#include <climits>

#include "platform/services/MemoryPreferencesStore.hpp"
#include "platform/services/ServicesTestSupport.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"

namespace dashra {
namespace {

// A store kind gives the shared tests two things: the current store and a way to replace it with
// what a new launch would see. Relaunch destroys the old store, so a reference taken from Store()
// before it must not be used afterwards.
struct MemoryStoreKind {
  std::unique_ptr<MemoryPreferencesStore> store = std::make_unique<MemoryPreferencesStore>();
  PreferencesStore& Store() { return *store; }
  void Relaunch() { store = store->Relaunched(); }
};

// The order of the members matters. Each one is initialised from the one above it, and they are
// destroyed in reverse, so the store is closed while its folder still exists.
struct SqliteStoreKind {
  testing::TempFolder folder;
  std::string path = folder / "prefs.sqlite";
  std::unique_ptr<PreferencesStore> store = SqlitePreferencesStore::Open(path);
  PreferencesStore& Store() { return *store; }
  void Relaunch() {
    // Closes the first store before the file is opened again, as a real restart would; changes
    // that were not saved are dropped with it.
    store.reset();
    SqlitePreferencesStore::OpenReport report;
    store = SqlitePreferencesStore::Open(path, {}, &report);
    // The outcome is checked because a store that had been replaced by a fresh one could still
    // look right in tests that expect keys to be absent.
    EXPECT_EQ(report.outcome, SqlitePreferencesStore::OpenOutcome::opened) << report.message;
  }
};

template <typename Kind>
class PreferencesStoreTest : public ::testing::Test {
 protected:
  Kind kind;
  PreferencesStore& store() { return kind.Store(); }
};

using StoreKinds = ::testing::Types<MemoryStoreKind, SqliteStoreKind>;
// Runs each TYPED_TEST below once per store kind. Inside them the fixture is a dependent base
// class, which is why its members are reached through this->.
TYPED_TEST_SUITE(PreferencesStoreTest, StoreKinds);

// Texts that a careless store would damage: empty, non-ASCII, very long, or with quotes that mean
// something in SQL. The text with a zero byte needs its length of 10 given (3 + 1 + 6), or it
// would end after "nul".
const std::vector<std::string>& TextCases() {
  static const std::vector<std::string> cases = {
      "",
      "plain",
      "1;2;3",
      "日本語 ñ",
      std::string("nul\0inside", 10),
      std::string(20000, 'x'),
      "O'Brien\"; DROP",
  };
  return cases;
}

TYPED_TEST(PreferencesStoreTest, TextAndIntegersRoundTripThroughARelaunch) {
  // The two ends of the int range would show a value stored in too narrow a type.
  const std::vector<int> integers = {0, 1, -1, 60, INT_MAX, INT_MIN};
  for (std::size_t i = 0; i < TextCases().size(); ++i)
    this->store().SetString("text" + std::to_string(i), TextCases()[i]);
  for (std::size_t i = 0; i < integers.size(); ++i)
    this->store().SetInt("int" + std::to_string(i), integers[i]);
  // The empty string is a key like any other and must survive a relaunch too.
  this->store().SetString("", "empty key");
  ASSERT_TRUE(this->store().Save());
  this->kind.Relaunch();

  for (std::size_t i = 0; i < TextCases().size(); ++i)
    EXPECT_EQ(this->store().GetString("text" + std::to_string(i)), TextCases()[i]) << "text case " << i;
  for (std::size_t i = 0; i < integers.size(); ++i)
    EXPECT_EQ(this->store().GetInt("int" + std::to_string(i)), integers[i]) << "integer case " << i;
  EXPECT_EQ(this->store().GetString(""), "empty key");
}

TYPED_TEST(PreferencesStoreTest, MissingKeysAndTheOtherTypeReadAsNothing) {
  EXPECT_FALSE(this->store().HasKey("SaveCoin"));
  EXPECT_EQ(this->store().GetString("SaveCoin"), std::nullopt);
  EXPECT_EQ(this->store().GetInt("SaveCoin"), std::nullopt);
  this->store().SetString("SaveCoin", "120");
  EXPECT_TRUE(this->store().HasKey("SaveCoin"));
  // Types are not converted: the text "120" is not read as the number 120, though HasKey finds the
  // key whatever its type.
  EXPECT_EQ(this->store().GetInt("SaveCoin"), std::nullopt);
}

// A key holds one value of one type. For k the type changes before anything is saved, and for j
// after a save, so both a pending change and a stored value get replaced.
TYPED_TEST(PreferencesStoreTest, WritingTheOtherTypeReplacesTheValue) {
  this->store().SetString("k", "text");
  this->store().SetInt("k", 7);
  this->store().SetInt("j", 8);
  ASSERT_TRUE(this->store().Save());
  this->store().SetString("j", "now text");
  ASSERT_TRUE(this->store().Save());
  this->kind.Relaunch();
  EXPECT_EQ(this->store().GetInt("k"), 7);
  EXPECT_EQ(this->store().GetString("k"), std::nullopt);
  EXPECT_EQ(this->store().GetString("j"), "now text");
  EXPECT_EQ(this->store().GetInt("j"), std::nullopt);
}

TYPED_TEST(PreferencesStoreTest, ChangesAreSeenAtOnceButLastOnlyWhenSaved) {
  this->store().SetInt("saved", 1);
  ASSERT_TRUE(this->store().Save());
  this->store().SetInt("unsaved", 2);
  this->store().SetInt("saved", 3);
  EXPECT_EQ(this->store().GetInt("unsaved"), 2);
  EXPECT_EQ(this->store().GetInt("saved"), 3);
  // No Save comes before this relaunch, so the new key disappears and the changed one falls back
  // from 3 to the saved 1.
  this->kind.Relaunch();
  EXPECT_FALSE(this->store().HasKey("unsaved"));
  EXPECT_EQ(this->store().GetInt("saved"), 1);
}

TYPED_TEST(PreferencesStoreTest, DeleteKeyAndDeleteAllLastWhenSaved) {
  this->store().SetString("SaveCoin", "5");
  this->store().SetString("SaveCoinmh", "x");
  this->store().SetInt("SaveTotalUseGame", 3);
  ASSERT_TRUE(this->store().Save());

  this->store().DeleteKey("SaveCoin");
  // Deleting a key that does not exist is allowed and does not spoil the next Save.
  this->store().DeleteKey("never-there");
  EXPECT_FALSE(this->store().HasKey("SaveCoin"));
  ASSERT_TRUE(this->store().Save());
  this->kind.Relaunch();
  EXPECT_FALSE(this->store().HasKey("SaveCoin"));
  EXPECT_EQ(this->store().GetString("SaveCoinmh"), "x");

  // One key was stored in each type and both must go. The deletion shows at once through HasKey
  // and lasts after the Save.
  this->store().DeleteAll();
  EXPECT_FALSE(this->store().HasKey("SaveTotalUseGame"));
  ASSERT_TRUE(this->store().Save());
  this->kind.Relaunch();
  EXPECT_FALSE(this->store().HasKey("SaveCoinmh"));
  EXPECT_FALSE(this->store().HasKey("SaveTotalUseGame"));
}

// Pending changes must take effect in the order they were made: clear, set 2, delete, set 3 leaves
// "new" at 3. Clearing after the writes would lose it, and keeping the earlier delete would hide
// it.
TYPED_TEST(PreferencesStoreTest, DeleteAllThenWritesCommitTogether) {
  this->store().SetInt("old", 1);
  ASSERT_TRUE(this->store().Save());
  this->store().DeleteAll();
  this->store().SetInt("new", 2);
  this->store().DeleteKey("new");
  this->store().SetInt("new", 3);
  ASSERT_TRUE(this->store().Save());
  this->kind.Relaunch();
  EXPECT_FALSE(this->store().HasKey("old"));
  EXPECT_EQ(this->store().GetInt("new"), 3);
}

TYPED_TEST(PreferencesStoreTest, SavingWithNothingChangedSucceeds) {
  // The first call covers a store that was never written to, the second one a save straight after
  // another.
  EXPECT_TRUE(this->store().Save());
  EXPECT_TRUE(this->store().Save());
}

TEST(MemoryPreferencesStoreTest, CountsSavesAndTellsUnsavedChanges) {
  MemoryPreferencesStore store;
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  // Clearing counts as an unsaved change, but it does not save by itself, so the count stays at 1.
  store.DeleteAll();
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.SaveCount(), 1);
}

}  // namespace
}  // namespace dashra
