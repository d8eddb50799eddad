/*
 * Tests what SqlitePrefsStore promises about its file: finished writes survive a reopening, a kill
 * or a full disk, and a file it cannot trust is moved aside and not overwritten. Most tests write
 * through one store, let it close, change the file or its surroundings, then open it again and
 * compare values, log messages and the files left in the folder. IntegrityOf and ExecuteSql work
 * on the file from outside the store. Held writes and the commit listener are tested at the end,
 * with a child process that is killed in the middle of its work.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/FileText.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/prefs/Unprivileged.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

fs::path StoreFile(const TempFolder& folder) {
    return folder / SqlitePrefsStore::FileName;
}

fs::path WithSuffix(fs::path file, const std::string& suffix) {
    // Appending with += extends the file name itself, as SQLite does for its -wal and -journal
    // files; the / operator would make a path inside a folder of that name.
    file += suffix;
    return file;
}

// Files in the folder whose name starts with the store's and contains the word.
std::vector<fs::path> FilesMarked(const TempFolder& folder, const std::string& word) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(SqlitePrefsStore::FileName) && name.find(word) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// A closed store holding "coins" = 120 and enough other rows to span several pages.
void MakeHealthyStore(const TempFolder& folder) {
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("coins", 120));
    // The filler comes to 200 * 100 = 20000 characters, more than four pages of 4096 bytes, so
    // cutting the file in half removes pages that hold data.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(store->SetString("filler" + std::to_string(i), std::string(100, 'x')));
    }
}

TEST(SqlitePrefsStore, EveryReturnedWriteIsThereAfterReopening) {
    TempFolder folder;
    {
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("coins", 800));
        ASSERT_TRUE(store->SetFloat("volume", 0.5f));
        ASSERT_TRUE(store->SetString("name", "ride"));
        // The second write to the same key must win: 801 is expected after reopening, not 800.
        ASSERT_TRUE(store->SetInt("coins", 801));
    }
    auto reopened = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 801);
    EXPECT_EQ(reopened->GetFloat("volume"), 0.5f);
    EXPECT_EQ(reopened->GetString("name"), "ride");
    EXPECT_EQ(IntegrityOf(StoreFile(folder)), "ok");
}

// A new file is switched into WAL mode without a journal file: the switch must still reach the
// file's header (bytes 18 and 19 are 2), or the next start would open it in rollback mode.
TEST(SqlitePrefsStore, ANewStoreFileIsInWriteAheadModeWithNoJournalLeft) {
    TempFolder folder;
    {
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("coins", 800));
        // Checked while the store is still open, since a journal file could be gone again after
        // closing.
        EXPECT_FALSE(fs::exists(WithSuffix(StoreFile(folder), "-journal")));
    }
    // The header is read after the store has closed, when its changes have had the chance to reach
    // the main file.
    const std::string header = ReadFile(StoreFile(folder)).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
    auto reopened = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 800);
}

TEST(SqlitePrefsStore, CreatesAMissingDataFolder) {
    TempFolder folder;
    // Two levels are missing here, so making just the last folder would fail.
    fs::path nested = folder / "a/b";
    auto store = SqlitePrefsStore::OpenInFolder(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(fs::exists(nested / SqlitePrefsStore::FileName));
}

// SQLite itself would take a changed value for a sound one: the row's checksum does not.
TEST(SqlitePrefsStore, AValueChangedOutsideTheGameIsDamage) {
    TempFolder folder;
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the SQL below edits it.
    SqlitePrefsStore::OpenInFolder(folder.Path())->SetInt("coins", 5);
    // The edit alters the value but leaves the row's checksum as it was computed for 5.
    ASSERT_TRUE(
        ExecuteSql(StoreFile(folder), "UPDATE prefs SET int_value = 6 WHERE key = 'coins'"));
    LogCapture log;
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the value of coins does not match its checksum"));
    EXPECT_EQ(FilesMarked(folder, ".damaged-").size(), 1u);
    EXPECT_FALSE(store->HasKey("coins")) << "a fresh store";

    // Changed while the game runs: that row reads as missing.
    ASSERT_TRUE(store->SetInt("gems", 25));
    // The open store has to notice a change made through another connection, so the checksum is
    // tested on reading and not just on opening. This time one row is given up and the caller's
    // default returned.
    ASSERT_TRUE(
        ExecuteSql(StoreFile(folder), "UPDATE prefs SET int_value = 26 WHERE key = 'gems'"));
    EXPECT_EQ(store->GetInt("gems", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gems"));
}

TEST(SqlitePrefsStore, AStoreOfTheFirstVersionIsUpgradedWithEveryValue) {
    TempFolder folder;
    // The first layout has no checksum column, so the upgrade has to carry over rows that come
    // without one. A float is stored as its bits in int_value: 1056964608 is 0x3F000000, which is
    // 0.5f.
    ASSERT_TRUE(ExecuteSql(
        StoreFile(folder),
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
        " int_value INTEGER, text_value TEXT);"
        "INSERT INTO prefs VALUES ('coins', 1, 4321, NULL), ('volume', 2, 1056964608, NULL),"
        " ('name', 3, NULL, 'ride');"
        "PRAGMA application_id = 1129402450; PRAGMA user_version = 1;"));
    // The capture spans both openings, so the start after the upgrade is held to the same standard
    // as the upgrade itself.
    LogCapture log;
    {
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("coins"), 4321);
        EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->GetString("name"), "ride");
        EXPECT_TRUE(store->SetInt("coins", 4322));
    }
    auto reopened = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 4322);
    EXPECT_EQ(reopened->GetString("name"), "ride");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "an upgrade is no damage";
    EXPECT_TRUE(FilesMarked(folder, ".damaged-").empty());
}

// Recovered means the store file was moved aside and an empty store took its place. Kept means
// just the write-ahead log was moved aside and the stored values remain.
enum class Outcome { Recovered, Kept };

// One way to spoil a healthy, closed store, with the result expected on reopening; reported is a
// fragment of the error that must be logged.
struct Damage {
    const char* name;
    std::function<void(const TempFolder&)> apply;
    Outcome outcome;
    const char* reported;
};

const Damage Damages[] = {
    {"TruncatedFile",
     [](const TempFolder& f) { fs::resize_file(StoreFile(f), fs::file_size(StoreFile(f)) / 2); },
     Outcome::Recovered, "is damaged"},
    {"ZeroedHeader",
     [](const TempFolder& f) {
         std::string bytes = ReadFile(StoreFile(f));
         // The first 100 bytes are SQLite's file header; the pages' remaining content stays
         // intact.
         std::fill_n(bytes.begin(), 100, '\0');
         WriteFile(StoreFile(f), bytes);
     },
     Outcome::Recovered, "is damaged"},
    {"RandomBytes",
     [](const TempFolder& f) {
         // The size stays the same, so the content alone gives the damage away.
         WriteFile(StoreFile(f), RandomBytes(fs::file_size(StoreFile(f)), 7));
     },
     Outcome::Recovered, "is damaged"},
    {"DatabaseOfAnotherProgram",
     [](const TempFolder& f) {
         // Without the removal, the new table would be added to the real store. The result is a
         // sound SQLite database, so it has to be refused for what it holds and not for
         // corruption.
         fs::remove(StoreFile(f));
         ExecuteSql(StoreFile(f), "CREATE TABLE scores (name TEXT)");
     },
     Outcome::Recovered, "not a preference store"},
    {"StaleLogOfRandomBytes",
     [](const TempFolder& f) {
         // The length is that of a log with a single frame: 32 bytes of log header, 24 of frame
         // header and one page of 4096. The size looks right and just the content is wrong.
         WriteFile(WithSuffix(StoreFile(f), "-wal"), RandomBytes(4096 + 24 + 32, 11));
     },
     Outcome::Kept, "not a valid write-ahead log"},
    {"StaleLogWithATornHeader",
     [](const TempFolder& f) {
         // The magic and version of a real log, but a checksum that does not match.
         std::string header =
             std::string("\x37\x7f\x06\x82\x00\x2d\xe2\x18", 8) + RandomBytes(24, 3);
         // 8 + 24 bytes make up the 32-byte log header, and 4120 = 24 + 4096 is room for one
         // frame.
         WriteFile(WithSuffix(StoreFile(f), "-wal"), header + RandomBytes(4120, 5));
     },
     Outcome::Kept, "not a valid write-ahead log"},
};

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsReportedMovedAsideAndReplaced) {
    const Damage& damage = GetParam();
    TempFolder folder;
    MakeHealthyStore(folder);
    damage.apply(folder);
    // The bytes are saved before opening, because opening puts a new file at this path.
    std::string damagedBytes = ReadFile(StoreFile(folder));

    LogCapture log;
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr) << "the game must still get a store";
    EXPECT_TRUE(log.Contains(LogLevel::Error, damage.reported));
    // The store handed back must be usable, not merely non-null, whichever outcome is expected.
    EXPECT_TRUE(store->SetInt("after", 1));
    EXPECT_EQ(IntegrityOf(StoreFile(folder)), "ok");

    // In this case the values survive and the invalid log is kept under a new name, which the
    // error message has to mention.
    if (damage.outcome == Outcome::Kept) {
        EXPECT_EQ(store->GetInt("coins"), 120);
        std::vector<fs::path> aside = FilesMarked(folder, "-wal.invalid-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside.front().string()));
        return;
    }
    EXPECT_EQ(store->GetInt("coins", -1), -1) << "a fresh store";
    std::vector<fs::path> aside = FilesMarked(folder, ".damaged-");
    ASSERT_FALSE(aside.empty());
    fs::path moved;
    // The store's side files may be moved under the same mark, so those are passed over to find
    // the main file.
    for (const fs::path& path : aside) {
        if (path.string().find("-wal") == std::string::npos &&
            path.string().find("-shm") == std::string::npos) {
            moved = path;
        }
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(log.Contains("moved to " + moved.string()));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(ReadFile(moved) == damagedBytes) << "the damaged file is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStore, testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.name;
                         });

TEST(SqlitePrefsStore, TwoRecoveriesInOneSecondKeepBothFiles) {
    TempFolder folder;
    for (unsigned round = 0; round < 2; ++round) {
        // The second round overwrites the fresh store left by the first, so a second file has to
        // be moved aside, and its name must not collide with the earlier one.
        WriteFile(StoreFile(folder), RandomBytes(8192, round));
        LogCapture log;
        ASSERT_NE(SqlitePrefsStore::OpenInFolder(folder.Path()), nullptr);
    }
    EXPECT_EQ(FilesMarked(folder, ".damaged-").size(), 2u);
}

TEST(SqlitePrefsStore, AReadOnlyFolderIsReportedAndLeftAlone) {
    TempFolder folder;
    MakeHealthyStore(folder);
    TempFolder empty;
    fs::permissions(folder.Path(), fs::perms(0755));
    // Others may list and enter both folders but not create files in them. SQLite needs to create
    // its side files there, so a readable store file is not enough.
    fs::permissions(empty.Path(), fs::perms(0555));
    // Permission bits do not hold back root, so the work goes through RunUnprivileged. The body
    // returns its complaint as text, with an empty text for success, and the expectation is made
    // outside.
    std::string failure = RunUnprivileged([&]() -> std::string {
        LogCapture log;
        if (SqlitePrefsStore::OpenInFolder(empty.Path()) != nullptr) {
            return "a store was created in a read-only folder";
        }
        if (!log.Contains(LogLevel::Error, "Cannot open the preference store")) {
            return "the read-only folder was not reported";
        }
        // SQLite needs the folder to share the log; the store is reported, not moved.
        log.Clear();
        if (SqlitePrefsStore::OpenInFolder(folder.Path()) != nullptr) {
            return "a store in a read-only folder was opened for writing";
        }
        if (!log.Contains(LogLevel::Error,
                          "Cannot open the preference store " + StoreFile(folder).string())) {
            return "the store in a read-only folder was not reported";
        }
        return {};
    });
    EXPECT_EQ(failure, "");
    // With write permission back, the same file must open with its old value, which shows that the
    // refusal changed nothing.
    fs::permissions(folder.Path(), fs::perms(0700));
    EXPECT_TRUE(FilesMarked(folder, ".damaged-").empty());
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    EXPECT_EQ(store->GetInt("coins"), 120);
}

TEST(SqlitePrefsStore, AReadOnlyStoreFileServesReadsAndRefusesWrites) {
    TempFolder folder;
    MakeHealthyStore(folder);
    // The folder is writable, so SQLite can make its side files, and just the store file itself
    // refuses writes. That separates this case from the read-only folder above, where opening
    // fails.
    fs::permissions(folder.Path(), fs::perms(0777));
    fs::permissions(StoreFile(folder), fs::perms(0444));
    std::string failure = RunUnprivileged([&]() -> std::string {
        LogCapture log;
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        if (!store) {
            return "the read-only store did not open";
        }
        if (!store->IsReadOnly() || !log.Contains(LogLevel::Error, "read-only")) {
            return "the read-only store was not reported";
        }
        if (store->GetInt("coins") != 120) {
            return "the progress could not be read";
        }
        // Reads keep working on a read-only store, but a write must return false and name its key
        // in the log, so the caller does not count the progress as stored.
        if (store->SetInt("coins", 5)) {
            return "a refused write was reported as success";
        }
        if (!log.Contains(LogLevel::Error, "Could not store preference coins")) {
            return "the refused write was not logged";
        }
        return {};
    });
    EXPECT_EQ(failure, "");
}

// Caps every new connection at a few pages, as a full disk would.
int LimitPages(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_exec(db, "PRAGMA max_page_count = 4", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

TEST(SqlitePrefsStore, AFullDiskFailsTheWriteAndKeepsWhatWasStored) {
    TempFolder folder;
    using Entry = void (*)();
    // The registration applies to the whole process and must come before the store opens. The cast
    // is needed because SQLite takes the entry point as a function without parameters.
    sqlite3_auto_extension(reinterpret_cast<Entry>(LimitPages));
    int stored = 0;
    {
        LogCapture log;
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        ASSERT_NE(store, nullptr);
        // The loop ends at the first refused write, so stored counts the successes and also
        // numbers the key that failed: if key57 is refused, stored is 57. The bound of 10000 ends
        // the loop if the limit never takes effect.
        while (stored < 10000 &&
               store->SetString("key" + std::to_string(stored), std::string(200, 'v'))) {
            ++stored;
        }
        EXPECT_LT(stored, 10000) << "the page limit never bit";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "full"));
        // The first entry is tiny, while 20000 characters exceed four pages of 4096 bytes (16384)
        // by themselves, so the batch has to fail as a whole.
        const engine::PrefsEntry batch[] = {{"small", 1}, {"big", std::string(20000, 'x')}};
        EXPECT_FALSE(store->WriteAll(batch));
        EXPECT_FALSE(store->HasKey("small")) << "a failed batch stores none of it";
        EXPECT_EQ(store->GetString("key0"), std::string(200, 'v'));
    }
    // Left registered, the limit would also cap the reopening below and the stores of later tests.
    sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(LimitPages));
    auto reopened = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(reopened, nullptr);
    for (int i = 0; i < stored; ++i) {
        ASSERT_TRUE(reopened->HasKey("key" + std::to_string(i))) << i;
    }
    // The refused key must not turn up after reopening, since the caller was told that it failed.
    EXPECT_FALSE(reopened->HasKey("key" + std::to_string(stored)));
}

}  // namespace

namespace {

// A child opens the store, commits "before", holds "held" and a batch, commits the held writes
// or not, and is killed once it says so.
std::string HoldAndKill(const TempFolder& folder, bool commit) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "cannot create a pipe";
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        engine::Log::SetEnabled(false);
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        const engine::PrefsEntry batch[] = {{"batchA", 1}, {"batchB", std::string("b")}};
        // The chain stops at the first failure and the child then answers n. "before" = 1 is
        // committed at once because HoldWrites comes after it; the later 3 is part of the held
        // writes. Reading "held" back checks that the store sees its own uncommitted writes.
        bool done = store && store->SetInt("before", 1) && store->HoldWrites() &&
                    store->SetInt("held", 2) && store->GetInt("held") == 2 &&
                    store->WriteAll(batch) && store->SetInt("before", 3) &&
                    (!commit || store->CommitHeldWrites());
        char answer = done ? 'y' : 'n';
        if (write(channel[1], &answer, 1) != 1) {
            _exit(4);
        }
        // The child waits here with the store still open. SIGKILL cannot be caught, so no
        // destructor runs and nothing gets a chance to commit or tidy up.
        pause();
        _exit(5);
    }
    // The parent must give up its write end before reading; otherwise a child that died without
    // answering would leave the read waiting forever instead of returning 0.
    close(channel[1]);
    char answer = 'n';
    bool heard = read(channel[0], &answer, 1) == 1;
    close(channel[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone and its file locks are released before the test opens
    // the same store.
    waitpid(child, &status, 0);
    if (!heard || answer != 'y') {
        return "the child could not write";
    }
    return "";
}

}  // namespace

class HeldWrites : public testing::TestWithParam<bool> {};

TEST_P(HeldWrites, AKillKeepsAllOfThemOrNone) {
    const bool committed = GetParam();
    TempFolder folder;
    ASSERT_EQ(HoldAndKill(folder, committed), "");
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr);
    // The value 1 was committed before the hold and so survives either way; 3 replaces it if the
    // held writes were committed.
    EXPECT_EQ(store->GetInt("before"), committed ? 3 : 1);
    EXPECT_EQ(store->HasKey("held"), committed);
    EXPECT_EQ(store->HasKey("batchA"), committed);
    EXPECT_EQ(store->HasKey("batchB"), committed);
    EXPECT_EQ(IntegrityOf(StoreFile(folder)), "ok");
}

INSTANTIATE_TEST_SUITE_P(CommittedOrNot, HeldWrites, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Committed" : "KilledBeforeTheCommit";
                         });

// Shows that a refused batch is undone by itself inside a hold: "coins", written before it, and
// "level", written after it, are both committed, and the hold stays open in between.
TEST(SqlitePrefsStore, ARefusedBatchInsideHeldWritesDropsOnlyItself) {
    TempFolder folder;
    {
        auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->HoldWrites());
        ASSERT_TRUE(store->SetInt("coins", 1300));
        LogCapture log;
        // The valid "chest" entry precedes the empty one, so it has to be taken back when the
        // batch is refused.
        const engine::PrefsEntry batch[] = {{"chest", 1}, {"empty", engine::PrefsValue{}}};
        EXPECT_FALSE(store->WriteAll(batch));
        EXPECT_FALSE(store->HasKey("chest"));
        EXPECT_TRUE(store->IsHoldingWrites());
        ASSERT_TRUE(store->SetInt("level", 1));
        EXPECT_TRUE(store->CommitHeldWrites());
        EXPECT_FALSE(store->IsHoldingWrites());
    }
    auto reopened = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins"), 1300);
    EXPECT_EQ(reopened->GetInt("level"), 1);
    EXPECT_FALSE(reopened->HasKey("chest"));
}

namespace {

// What the store told its commit listener: one call per write that reached the file.
struct CommitCase {
    // The name becomes part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    std::function<void(SqlitePrefsStore&)> writes;
    int commits;
};

class CommitListener : public testing::TestWithParam<CommitCase> {};

TEST_P(CommitListener, IsToldOfEachCommittedWriteOnly) {
    TempFolder folder;
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr);
    int commits = 0;
    // The listener is attached after opening, so commits made while creating the store file are
    // not counted.
    store->SetCommitListener([&commits] { ++commits; });
    GetParam().writes(*store);
    EXPECT_EQ(commits, GetParam().commits);
}

const engine::PrefsEntry TwoEntries[] = {{"a", std::int32_t{1}}, {"b", std::string("x")}};

INSTANTIATE_TEST_SUITE_P(
    Prefs, CommitListener,
    testing::Values(CommitCase{"EachSingleWrite",
                               [](SqlitePrefsStore& s) {
                                   s.SetInt("a", 1);
                                   s.SetFloat("b", 2.0f);
                               },
                               2},
                    CommitCase{"AWriteAllOnce", [](SqlitePrefsStore& s) { s.WriteAll(TwoEntries); },
                               1},
                    CommitCase{"HeldWritesAtTheirCommit",
                               [](SqlitePrefsStore& s) {
                                   // The hold turns a single write and a batch into one commit, so
                                   // the listener hears once and not twice.
                                   s.HoldWrites();
                                   s.SetInt("a", 1);
                                   s.WriteAll(TwoEntries);
                                   EXPECT_TRUE(s.CommitHeldWrites());
                               },
                               1},
                    CommitCase{"HeldWritesNeverCommitted",
                               [](SqlitePrefsStore& s) {
                                   // The store is still holding when the commits are compared, so
                                   // the pending write must not have been announced.
                                   s.HoldWrites();
                                   s.SetInt("a", 1);
                               },
                               0},
                    CommitCase{"NotARefusedWrite",
                               [](SqlitePrefsStore& s) {
                                   LogCapture capture;
                                   s.Write("a", engine::PrefsValue{});
                               },
                               0}),
    [](const testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

}  // namespace
