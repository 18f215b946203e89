/*
 * Checks how the SQLite store opens, saves and survives files it cannot use. Open always hands
 * back a store here and tells in its report which way it went: a new file, an existing one, a
 * damaged one moved aside and replaced, or a store in memory when the path cannot be used. Changes
 * stay in the store object until Save writes them, so the tests look at the file through a second
 * store, raw bytes or a plain SQLite connection. A fixed clock makes the names of moved-aside
 * files predictable.
 */
#include "platform/services/SqlitePreferencesStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/MemoryPreferencesStore.hpp"
#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

using Outcome = SqlitePreferencesStore::OpenOutcome;

// 2026-12-23 07:15:00, the time the moved-aside files are named after.
const LocalDateTime damageTime{2026, 12, 23, 7, 15, 0};

// Shared ground for the tests: a temporary folder, a store path inside it and a clock that stands
// still. The folder is declared before path because path is built from it. Stores are locals of
// the test bodies, so they are closed before the fixture removes the folder.
class SqlitePreferencesStoreTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  std::string path = folder / "prefs.sqlite";
  FixedClock clock{damageTime};

  // Uses the value of path at the time of the call, so a test may point it elsewhere first. The
  // log lines are captured on every call and dropped when log is null.
  std::unique_ptr<PreferencesStore> Open(SqlitePreferencesStore::OpenReport* report,
                                         std::vector<std::string>* log = nullptr) {
    SqlitePreferencesStore::Options options;
    options.clock = &clock;
    std::unique_ptr<PreferencesStore> store;
    std::vector<std::string> lines =
        testing::LogLinesOf([&] { store = SqlitePreferencesStore::Open(path, options, report); });
    if (log) *log = lines;
    return store;
  }
};

// Runs fixed SQL on a separate connection to the file, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message was allocated by SQLite and has to be freed by it; on success it is null, and
  // freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST_F(SqlitePreferencesStoreTest, CreatesTheFileAndFolderThenReopensIt) {
  // Neither profile nor default exists yet, so Open has to create both folders.
  path = folder / "profile/default/prefs.sqlite";
  SqlitePreferencesStore::OpenReport report;
  std::vector<std::string> log;
  auto store = Open(&report, &log);
  EXPECT_EQ(report.outcome, Outcome::created);
  EXPECT_TRUE(log.empty());
  // A store in memory would also take the values below, so the type is checked first.
  EXPECT_NE(dynamic_cast<SqlitePreferencesStore*>(store.get()), nullptr);
  store->SetInt("SaveTotalUseGame", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  store = Open(&report, &log);
  EXPECT_EQ(report.outcome, Outcome::opened);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(store->GetInt("SaveTotalUseGame"), 1);
}

TEST_F(SqlitePreferencesStoreTest, ChangesReachTheFileOnlyWithSave) {
  SqlitePreferencesStore::OpenReport report;
  auto writer = Open(&report);
  writer->SetString("SaveCoin", "250");
  writer->SetString("SaveCoinmh", "Zq1");
  writer->SetInt("SaveTotalUseGame", 4);
  // The key was never set; deleting it must not make the Save below fail.
  writer->DeleteKey("SaveKey");

  // Opened while writer still holds unsaved changes, it must see none of them.
  auto before = Open(&report);
  EXPECT_FALSE(before->HasKey("SaveCoin"));
  EXPECT_FALSE(before->HasKey("SaveTotalUseGame"));

  ASSERT_TRUE(writer->Save());
  auto after = Open(&report);
  EXPECT_EQ(after->GetString("SaveCoin"), "250");
  EXPECT_EQ(after->GetString("SaveCoinmh"), "Zq1");
  EXPECT_EQ(after->GetInt("SaveTotalUseGame"), 4);
}

// A profile file that cannot be used, and how it is made.
struct Damage {
  const char* name;
  // Called with a path where no file exists yet. It leaves the finished file there, with every
  // connection to it closed.
  std::function<void(const std::string& path)> make;
};

// Writes a real store with the given number of entries, 300 characters each, under key0, key1 and
// so on. With 0 entries it still creates the file and its table. The store is closed on return, so
// the caller may change the file.
std::string ValidStoreWith(const std::string& path, int entries) {
  auto store = SqlitePreferencesStore::Open(path);
  for (int i = 0; i < entries; ++i)
    store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  store->Save();
  return path;
}

const std::vector<Damage>& DamageCases() {
  static const std::vector<Damage> cases = {
      {"garbage bytes",
       [](const std::string& p) { testing::WriteBytes(p, "this is not a database\x01\x02\xff garbage"); }},
      {"a header with garbage after it",
       [](const std::string& p) {
         // The explicit length 16 includes the zero byte that ends the SQLite header text; without
         // it the text would stop after 15 characters and not pass as a header.
         testing::WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f'));
       }},
      {"another program's database",
       [](const std::string& p) { RunSql(p, "CREATE TABLE scores(name TEXT, score INT)"); }},
      {"our table with the wrong layout",
       [](const std::string& p) {
         // The table has the expected name but no kind column, which the insert in the last test
         // of this file uses.
         RunSql(p,
                "PRAGMA application_id=1146308690; PRAGMA user_version=1; CREATE TABLE entries(key TEXT, "
                "value TEXT)");
       }},
      {"a newer layout version",
       [](const std::string& p) {
         // The content is a valid store and only the version number is raised, so the number alone
         // must be enough to refuse the file.
         ValidStoreWith(p, 1);
         RunSql(p, "PRAGMA user_version=2");
       }},
      {"pages overwritten in the middle",
       [](const std::string& p) {
         ValidStoreWith(p, 200);
         std::string bytes = testing::ReadBytes(p);
         // The values alone take 200 * 300 = 60000 bytes, well above the 12288 asked for here, so
         // the loop below has several pages to damage.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The first 4104 bytes stay as they are, so the file still begins like a sound database
         // and the damage lies deeper. From there every seventh byte changes: at 4104 the product
         // is 127224, whose low byte is 0xF8.
         for (std::size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         testing::WriteBytes(p, bytes);
       }},
  };
  return cases;
}

TEST_F(SqlitePreferencesStoreTest, DamagedFilesAreMovedAsideIntactAndTheStoreStartsEmpty) {
  for (const Damage& damage : DamageCases()) {
    SCOPED_TRACE(damage.name);
    // Each case needs its own folder. The clock stands still, so in a shared one the second
    // moved-aside file would find its name taken and get a suffix.
    testing::TempFolder caseFolder;
    path = caseFolder / "prefs.sqlite";
    damage.make(path);
    // Taken before Open, so that the moved file can be compared byte for byte with what was there.
    const std::string damagedBytes = testing::ReadBytes(path);

    SqlitePreferencesStore::OpenReport report;
    std::vector<std::string> log;
    auto store = Open(&report, &log);
    EXPECT_EQ(report.outcome, Outcome::recovered);
    const std::string aside = path + ".corrupt-20261223-071500";
    EXPECT_EQ(report.movedAsideTo, aside);
    EXPECT_EQ(testing::ReadBytes(aside), damagedBytes);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("error"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(aside), std::string::npos) << log[0];

    // Two of the cases did store a key0. It must be gone, since nothing is salvaged into the new
    // store.
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("SaveTotalUseGame", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    store = Open(&report, &log);
    // The second Open must find an ordinary store; recovering again would mean that the
    // replacement was unusable too.
    EXPECT_EQ(report.outcome, Outcome::opened) << report.message;
    EXPECT_EQ(store->GetInt("SaveTotalUseGame"), 1);
    EXPECT_EQ(testing::ReadBytes(aside), damagedBytes);
  }
}

TEST_F(SqlitePreferencesStoreTest, TheDamagedFilesWalAndShmGoWithIt) {
  testing::WriteBytes(path, "garbage");
  // SQLite finds a write-ahead log by the name of its database. Left behind, this one would lie
  // beside the new file and be taken for its log.
  testing::WriteBytes(path + "-wal", "wal bytes");
  testing::WriteBytes(path + "-shm", "shm bytes");
  SqlitePreferencesStore::OpenReport report;
  auto store = Open(&report);
  ASSERT_EQ(report.outcome, Outcome::recovered);
  EXPECT_EQ(testing::ReadBytes(report.movedAsideTo), "garbage");
  // The suffix comes after the whole new name, so the moved files still belong together by
  // SQLite's naming.
  EXPECT_EQ(testing::ReadBytes(report.movedAsideTo + "-wal"), "wal bytes");
  EXPECT_EQ(testing::ReadBytes(report.movedAsideTo + "-shm"), "shm bytes");
}

TEST_F(SqlitePreferencesStoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
  const std::string earlier = path + ".corrupt-20261223-071500";
  testing::WriteBytes(earlier, "first damage");
  testing::WriteBytes(path, "second damage");
  SqlitePreferencesStore::OpenReport report;
  auto store = Open(&report);
  ASSERT_EQ(report.outcome, Outcome::recovered);
  // The clock gives the same second as the earlier file, so a counter is added to keep both.
  EXPECT_EQ(report.movedAsideTo, earlier + "-1");
  EXPECT_EQ(testing::ReadBytes(earlier), "first damage");
  EXPECT_EQ(testing::ReadBytes(earlier + "-1"), "second damage");
}

TEST_F(SqlitePreferencesStoreTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheStoreIsInMemory) {
  ASSERT_TRUE(std::filesystem::create_directory(path));
  testing::WriteBytes(path + "/inside", "kept");
  SqlitePreferencesStore::OpenReport report;
  std::vector<std::string> log;
  auto store = Open(&report, &log);
  EXPECT_EQ(report.outcome, Outcome::memoryFallback);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("is not a regular file"), std::string::npos) << log[0];
  // The folder is still the only entry: it was not moved aside, and no file was made beside it.
  EXPECT_EQ(testing::FolderEntries(folder.Path()), std::vector<std::string>{"prefs.sqlite"});
  EXPECT_EQ(testing::ReadBytes(path + "/inside"), "kept");
  store->SetInt("a", 1);
  // In memory Save reports success although nothing reaches the disk, so the game need not treat
  // this store differently.
  EXPECT_TRUE(store->Save());
}

// A store of this user's that another user's game opens: it may read but not write it, or not even
// read it. Run in a child process that drops root's privileges (root ignores file permissions);
// without root the file's own permission bits do the same.
struct Forbidden {
  const char* name;
  mode_t mode;  // of the store file, owned by this process's user; the other user gets the last digit
};

// Joins the fixture with a Forbidden parameter, so the test below runs once for each permission
// listed after it.
class ForbiddenStoreTest : public SqlitePreferencesStoreTest,
                           public ::testing::WithParamInterface<Forbidden> {};

TEST_P(ForbiddenStoreTest, IsLeftUntouchedAndTheGamePlaysOnDefaultsInMemory) {
  {
    // The inner block closes the store before the permissions change and before the fork, as an
    // open SQLite connection must not be carried into a child process.
    auto store = SqlitePreferencesStore::Open(path);
    store->SetString("SaveCoin", "500");
    ASSERT_TRUE(store->Save());
  }
  const std::string bytes = testing::ReadBytes(path);
  ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);  // the other user may create files beside it
  // Without root the child keeps this user, so the bits that would apply to others go to the owner.
  const mode_t mode = geteuid() == 0 ? GetParam().mode : (GetParam().mode & 07) << 6;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    const uid_t nobody = 65534;
    // The group has to change first: once setuid has given up root, setgid would no longer be
    // allowed.
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
    SqlitePreferencesStore::OpenReport report;
    auto store = SqlitePreferencesStore::Open(path, SqlitePreferencesStore::Options{}, &report);
    const bool inMemory = dynamic_cast<MemoryPreferencesStore*>(store.get()) != nullptr;
    // A failed expectation in the child would not reach the parent's test result, so the child
    // only describes what it saw and the parent judges it.
    const std::string answer = std::to_string(static_cast<int>(report.outcome)) +
                               (inMemory ? " memory " : " file ") +
                               (store->HasKey("SaveCoin") ? "coins " : "defaults ") + report.message;
    if (write(pipeFds[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(3);
    // Leaves at once, without returning into the test framework. A normal return would run the
    // fixture's cleanup in the child and delete the folder the parent is still using.
    _exit(0);
  }
  // As long as the parent keeps its own write end open, the read loop below would never see the
  // end of the data.
  close(pipeFds[1]);
  std::string answer;
  char buffer[1024];
  // Reads until the child closes its end, and before waiting for it, so a long answer cannot fill
  // the pipe and leave both processes waiting.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Exit code 2 means that the privileges could not be dropped and 3 that the answer was not
  // written; neither says anything about the store.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string expected =
      std::to_string(static_cast<int>(Outcome::memoryFallback)) + " memory defaults ";
  EXPECT_EQ(answer.substr(0, expected.size()), expected) << answer;
  EXPECT_NE(answer.find("Permission denied"), std::string::npos) << answer;
  EXPECT_NE(answer.find("left untouched"), std::string::npos) << answer;
  EXPECT_EQ(testing::ReadBytes(path), bytes);
  EXPECT_EQ(testing::FolderEntries(folder.Path()), std::vector<std::string>{"prefs.sqlite"});
}

// The last argument names each run after its parameter. Such names may hold only letters, digits
// and underscores, hence read_only.
INSTANTIATE_TEST_SUITE_P(Permissions, ForbiddenStoreTest,
                         ::testing::Values(Forbidden{"unreadable", 0600}, Forbidden{"read_only", 0644}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesStoreTest, AnEmptyFileOrEmptyDatabaseIsAdopted) {
  for (bool emptyDatabase : {false, true}) {
    SCOPED_TRACE(emptyDatabase ? "empty database" : "zero-byte file");
    testing::TempFolder caseFolder;
    path = caseFolder / "prefs.sqlite";
    if (emptyDatabase)
      RunSql(path, "PRAGMA user_version=0");
    else
      testing::WriteBytes(path, "");
    SqlitePreferencesStore::OpenReport report;
    std::vector<std::string> log;
    auto store = Open(&report, &log);
    // There is nothing in either file to rescue, so they count as new and are not moved aside.
    EXPECT_EQ(report.outcome, Outcome::created);
    EXPECT_TRUE(log.empty());
    // The list is sorted, and prefs.sqlite comes before any longer name that starts with it, so
    // files SQLite keeps beside an open database do not disturb this check.
    EXPECT_EQ(testing::FolderEntries(caseFolder.Path()).front(), "prefs.sqlite");
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
  }
}

TEST_F(SqlitePreferencesStoreTest, AnUnusableFolderGivesAStoreInMemory) {
  // A plain file stands where a parent folder is needed, so the folders for the store cannot be
  // created.
  testing::WriteBytes(folder / "blocker", "a file where the profile folder should be");
  path = folder / "blocker/default/prefs.sqlite";
  SqlitePreferencesStore::OpenReport report;
  std::vector<std::string> log;
  auto store = Open(&report, &log);
  EXPECT_EQ(report.outcome, Outcome::memoryFallback);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("blocker"), std::string::npos) << log[0];
  EXPECT_NE(dynamic_cast<MemoryPreferencesStore*>(store.get()), nullptr);
  store->SetInt("a", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(testing::ReadBytes(folder / "blocker"), "a file where the profile folder should be");
}

TEST_F(SqlitePreferencesStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
  SqlitePreferencesStore::Options options;
  // With no waiting time Save fails at once on the lock below instead of waiting for it.
  options.busyTimeoutMs = 0;
  auto store = SqlitePreferencesStore::Open(path, options);
  store->SetString("SaveCoin", "10");
  ASSERT_TRUE(store->Save());

  // Another connection holds the write lock, so the commit cannot start.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetString("SaveCoin", "20");
  store->SetString("SaveCoinmh", "twin");
  // Starts as true, so the false expected below can only come from Save.
  bool saved = true;
  std::vector<std::string> log = testing::LogLinesOf([&] { saved = store->Save(); });
  EXPECT_FALSE(saved);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  // The store goes on serving the unsaved 20 although the file still holds 10.
  EXPECT_EQ(store->GetString("SaveCoin"), "20");
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  auto reader = SqlitePreferencesStore::Open(path);
  // The old coin value and the missing second key show that the failed Save wrote neither change.
  EXPECT_EQ(reader->GetString("SaveCoin"), "10");
  EXPECT_FALSE(reader->HasKey("SaveCoinmh"));
  // Nothing is set again before this call, so both values must have been kept from the failed
  // attempt.
  EXPECT_TRUE(store->Save());
  reader = SqlitePreferencesStore::Open(path);
  EXPECT_EQ(reader->GetString("SaveCoin"), "20");
  EXPECT_EQ(reader->GetString("SaveCoinmh"), "twin");
}

TEST_F(SqlitePreferencesStoreTest, AnIntegerTooWideForTheGameReadsAsMissingAndIsLeftAlone) {
  ValidStoreWith(path, 0);
  // 8589934592 is 2 to the power of 33, while a 32-bit integer ends at 2147483647. Simply cut to
  // 32 bits it would read as 0, which looks like a real value; a missing key does not.
  RunSql(path, "INSERT INTO entries(key, kind, value) VALUES('wide', 1, 8589934592)");
  SqlitePreferencesStore::OpenReport report;
  auto store = Open(&report);
  EXPECT_EQ(report.outcome, Outcome::opened);
  EXPECT_FALSE(store->HasKey("wide"));
  // Saving a different key makes the store write the file, and the wide entry has to survive that.
  store->SetInt("other", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  // The store hides the entry, so the value is read back through a plain SQLite connection.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'wide'", -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(statement, 0), 8589934592LL);
  // The statement has to be finalized first, because sqlite3_close refuses to close a connection
  // that still has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

}  // namespace
}  // namespace dashra
