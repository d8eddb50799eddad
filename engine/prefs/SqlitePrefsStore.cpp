/*
 * Stores preferences in an SQLite table, one row per key with a checksum over its columns.
 * OpenInFolder is the way in: it sets aside an invalid log, lets Open verify the file, and
 * replaces a damaged store with a fresh one. An opened store then works through statements
 * prepared once, each reset after use. The holding flag and SQLite's autocommit state together
 * tell whether a write is committed at once or belongs to a larger transaction, and the commit
 * listener runs after real commits.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#if defined(__EMSCRIPTEN__)
#include "engine/prefs/browser/BrowserStorage.h"
#endif

namespace engine {

namespace {

// "CQPR": marks the file as this game's preference store.
constexpr std::int32_t ApplicationId = 0x43515052;
// 2 added the row checksum; a store of version 1 is upgraded when it opens.
constexpr std::int32_t SchemaVersion = 2;
// How long SQLite retries a lock held by another connection before it gives up with SQLITE_BUSY.
constexpr int BusyTimeoutMs = 100;
#if defined(__EMSCRIPTEN__)
// A write-ahead log keeps its index in shared memory, which the browser's file system lacks.
constexpr std::string_view JournalMode = "delete";
#else
constexpr std::string_view JournalMode = "wal";
#endif

// The table and both header numbers are set in one transaction, so a process killed midway leaves
// a file that Open still takes for fresh.
std::string CreateSchema() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
           " int_value INTEGER, text_value TEXT, checksum INTEGER NOT NULL);"
           "PRAGMA application_id = " +
           std::to_string(ApplicationId) +
           ";PRAGMA user_version = " + std::to_string(SchemaVersion) + ";COMMIT;";
}

// One row's columns as stored: SQLite keeps no checksum of a value, so a damaged byte inside a
// number or a text would otherwise read back as another value without a word.
struct StoredRow {
    // The views borrow memory from the caller or from SQLite's current row, so a StoredRow must
    // not outlive the next step, reset or finalize of its statement.
    std::string_view key;
    std::int64_t kind = 0;
    // Holds integers, and floats as their bit pattern; unset for texts.
    std::optional<std::int64_t> number;
    std::optional<std::string_view> text;
};

// 64-bit FNV-1a over every column: any one changed byte changes it.
std::int64_t Checksum(const StoredRow& row) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    auto mixWord = [&mix](std::uint64_t word) {
        // Taking the low byte first, by shifts, gives the same sum on machines of either byte
        // order.
        for (int shift = 0; shift < 64; shift += 8) {
            mix(static_cast<std::uint8_t>(word >> shift));
        }
    };
    // Each length is mixed in before its bytes, so moving a character from one field to another
    // changes the input.
    mixWord(row.key.size());
    for (char c : row.key) {
        mix(static_cast<std::uint8_t>(c));
    }
    mixWord(static_cast<std::uint64_t>(row.kind));
    // Tells a NULL column from a stored 0, as the mark below tells no text from an empty one.
    mix(row.number ? 1 : 0);
    mixWord(static_cast<std::uint64_t>(row.number.value_or(0)));
    mix(row.text ? 1 : 0);
    mixWord(row.text ? row.text->size() : 0);
    for (char c : row.text.value_or(std::string_view())) {
        mix(static_cast<std::uint8_t>(c));
    }
    // SQLite integers are signed; the conversion keeps the 64 bits as they are.
    return static_cast<std::int64_t>(hash);
}

// The row's columns from a statement that yields kind, int_value and text_value from column
// first on.
StoredRow ColumnsOf(sqlite3_stmt* statement, int first, std::string_view key) {
    // Read passes 0 for first; the scans over the whole table pass 1, as their column 0 is the
    // key.
    StoredRow row;
    row.key = key;
    row.kind = sqlite3_column_int64(statement, first);
    if (sqlite3_column_type(statement, first + 1) == SQLITE_INTEGER) {
        row.number = sqlite3_column_int64(statement, first + 1);
    }
    if (sqlite3_column_type(statement, first + 2) == SQLITE_TEXT) {
        // The text is fetched before its byte count, the order SQLite asks for; using the count
        // keeps texts with embedded zero bytes whole.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, first + 2));
        row.text = std::string_view(
            text, static_cast<std::size_t>(sqlite3_column_bytes(statement, first + 2)));
    }
    return row;
}

std::string_view KeyColumn(sqlite3_stmt* statement, int column) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL key gives an empty view, since a string_view must not be built from a null pointer
    // with a length.
    return key ? std::string_view(key,
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string_view();
}

// The first row whose checksum does not match, as "the value of KEY"; nothing when all do.
// Sets failureCode when the rows could not be read.
std::optional<std::string> FirstUnsoundRow(sqlite3* db, int* failureCode) {
    sqlite3_stmt* statement = nullptr;
    // NOT INDEXED makes the scan read the table's own rows rather than go through an index.
    int rc = sqlite3_prepare_v2(
        db, "SELECT key, kind, int_value, text_value, checksum FROM prefs NOT INDEXED", -1,
        &statement, nullptr);
    std::optional<std::string> unsound;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string_view key = KeyColumn(statement, 0);
        if (sqlite3_column_type(statement, 4) != SQLITE_INTEGER ||
            sqlite3_column_int64(statement, 4) != Checksum(ColumnsOf(statement, 1, key))) {
            // The key is copied into the message here, because its view dies with the statement.
            unsound = "the value of " + std::string(key) + " does not match its checksum";
            // Marks a mismatch as a finished scan, so that it is not reported below as a failure
            // to read.
            rc = SQLITE_DONE;
            break;
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        *failureCode = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(statement);
    return unsound;
}

// Adds the checksum column to a store of version 1 and fills it from the rows as they are.
bool UpgradeFromFirstVersion(sqlite3* db) {
    // SQLite adds a NOT NULL column only with a default; the 0 stands until the loop below writes
    // the real sum. The transaction stays open for that loop.
    if (sqlite3_exec(db,
                     "BEGIN IMMEDIATE;"
                     "ALTER TABLE prefs ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* update = nullptr;
    // If the first prepare fails the second is skipped and its pointer stays null, which
    // sqlite3_finalize accepts.
    bool done = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value, rowid FROM prefs",
                                   -1, &rows, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "UPDATE prefs SET checksum = ?1 WHERE rowid = ?2", -1,
                                   &update, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (done && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        sqlite3_bind_int64(update, 1, Checksum(ColumnsOf(rows, 1, KeyColumn(rows, 0))));
        sqlite3_bind_int64(update, 2, sqlite3_column_int64(rows, 4));
        done = sqlite3_step(update) == SQLITE_DONE;
        // A statement must be reset before new values can be bound for the next row.
        sqlite3_reset(update);
    }
    // Leaving the loop is not enough: the scan must have reached its end, not stopped on an error.
    done = done && rc == SQLITE_DONE;
    sqlite3_finalize(rows);
    sqlite3_finalize(update);
    // The version changes in the same transaction as the sums, so an interrupted upgrade leaves
    // version 1 and runs again at the next opening.
    std::string finish = "PRAGMA user_version = " + std::to_string(SchemaVersion) + ";COMMIT;";
    if (!done || sqlite3_exec(db, finish.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

std::string ErrorText(sqlite3* db) {
    // SQLite gives no handle at all when it cannot allocate one.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool IsDamageCode(int code) {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a statement that yields one value at most; nothing when it failed.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int* failureCode) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            result = "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK) {
        *failureCode = sqlite3_extended_errcode(db);
        return std::nullopt;
    }
    return result;
}

// UTC without colons or spaces, so the text can go into a file name.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Appends to the whole name, where replace_extension would drop part of it.
    result += std::string(suffix);
    return result;
}

// A free name "<file>.damaged-<time>[-n]" for a store moved aside.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view reason) {
    std::string base = "." + std::string(reason) + "-" + Timestamp();
    std::filesystem::path candidate = WithSuffix(file, base);
    std::error_code error;
    // The name's log must be free as well, or moving a store there could overwrite an earlier
    // one's log. The second try ends in "-2".
    for (int n = 2; std::filesystem::exists(candidate, error) ||
                    std::filesystem::exists(WithSuffix(candidate, "-wal"), error);
         ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

bool MoveIfPresent(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string* problem) {
    std::error_code error;
    if (!std::filesystem::exists(from, error)) {
        // An absent file counts as moved, since a store need not have every companion.
        return true;
    }
    std::filesystem::rename(from, to, error);
    if (error) {
        *problem = from.string() + ": " + error.message();
        return false;
    }
    return true;
}

// Moves the store file with its log and index, keeping them together under the new name so
// that the moved store can still be opened as it was.
std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file,
                                                    std::string* problem) {
    std::filesystem::path aside = AsideName(file, "damaged");
    if (!MoveIfPresent(file, aside, problem)) {
        return std::nullopt;
    }
    // SQLite derives these names from the main file's, so the suffix has to follow the new name
    // for the moved store to find its log.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (!MoveIfPresent(WithSuffix(file, companion), WithSuffix(aside, companion), problem)) {
            return std::nullopt;
        }
    }
    return aside;
}

std::uint32_t ReadBigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Whether a non-empty write-ahead log starts with a header SQLite wrote: magic, version and
// the header checksum. A log that fails this holds nothing SQLite would replay.
bool HasValidLogHeader(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::array<unsigned char, 32> header{};
    // A log shorter than the 32-byte header fails here.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    std::uint32_t magic = ReadBigEndian(header.data());
    // The mask ignores the lowest bit, which does not belong to the identification but selects the
    // byte order of the checksum's words.
    if ((magic & 0xfffffffe) != 0x377f0682 || ReadBigEndian(header.data() + 4) != 3007000) {
        return false;
    }
    bool bigEndianWords = (magic & 1) != 0;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    // The sum covers the 24 bytes before the stored checksum, two words a round, three rounds in
    // all. Each half feeds the other, so the order of the two additions matters.
    for (std::size_t i = 0; i < 24; i += 8) {
        std::uint32_t x0 = ReadBigEndian(header.data() + i);
        std::uint32_t x1 = ReadBigEndian(header.data() + i + 4);
        if (!bigEndianWords) {
            // The words were read as big-endian; for a little-endian sum 0x01020304 has to count
            // as 0x04030201.
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
    // The two stored halves are big-endian whichever order the words were summed in.
    return s0 == ReadBigEndian(header.data() + 24) && s1 == ReadBigEndian(header.data() + 28);
}

// Must run before the database is opened, while SQLite has not yet touched the log. A missing or
// empty log is normal and stays. If the move fails, that is logged and opening goes on.
void SetAsideInvalidLog(const std::filesystem::path& file) {
    std::filesystem::path log = WithSuffix(file, "-wal");
    std::error_code error;
    if (!std::filesystem::exists(log, error) || std::filesystem::file_size(log, error) == 0 ||
        error || HasValidLogHeader(log)) {
        return;
    }
    std::filesystem::path aside = AsideName(log, "invalid");
    std::string problem;
    if (MoveIfPresent(log, aside, &problem)) {
        Log::Error("Preference store log " + log.string() + " is not a valid write-ahead log; " +
                   "moved to " + aside.string());
    } else {
        Log::Error("Preference store log " + log.string() +
                   " is not a valid write-ahead log and could not be moved aside: " + problem);
    }
}

}  // namespace

// Takes over the connection, which the destructor closes.
SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, sqlite3* db)
    : path(std::move(path)), db(db) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Statements that Prepare never reached are null, and finalizing null does nothing, so a
    // half-opened store can be destroyed too.
    for (sqlite3_stmt* statement : {selectValue, upsertValue, selectKeys, begin, commit, rollback,
                                    savepoint, release, rollbackToSavepoint}) {
        sqlite3_finalize(statement);
    }
    // Held writes not yet committed are rolled back here, as a kill would leave them.
    sqlite3_close_v2(db);
}

// Verifies the file in steps and returns either a store or a problem. The code given to fail
// decides what OpenOrReplace does next: corruption codes mark the file as damaged and have it
// moved aside, others leave it in place.
SqlitePrefsStore::OpenResult SqlitePrefsStore::Open(const std::filesystem::path& file) {
    OpenResult result;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Made before rc is checked, because SQLite usually hands out a connection even when opening
    // fails, and that one must be closed as well.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, db));
    auto fail = [&](int code, std::string problem) {
        result.damaged = IsDamageCode(code);
        result.problem = std::move(problem);
        return std::move(result);
    };
    if (rc != SQLITE_OK) {
        return fail(rc, ErrorText(db));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    // Look before changing anything: a file that is not ours stays as it was. The full check,
    // because only it compares the key index with the table: a store whose index lost a key
    // would take a second row for that key at the next write.
    int code = SQLITE_OK;
    std::optional<std::string> check = QueryText(db, "PRAGMA integrity_check(1)", &code);
    if (!check) {
        return fail(code, ErrorText(db));
    }
    if (check != "ok") {
        // The check itself ran without an SQLite error, so the damage code is given by hand.
        return fail(SQLITE_CORRUPT, "integrity check failed: " + *check);
    }
    std::optional<std::string> applicationId = QueryText(db, "PRAGMA application_id", &code);
    std::optional<std::string> tableCount =
        QueryText(db, "SELECT count(*) FROM sqlite_schema", &code);
    if (!applicationId || !tableCount) {
        return fail(code, ErrorText(db));
    }
    // Fresh means no application id and no schema entry, as in a file just created. Another
    // program's database with id 0 has tables, so it is not fresh and is refused below.
    bool fresh = *applicationId == "0" && *tableCount == "0";
    if (!fresh && *applicationId != std::to_string(ApplicationId)) {
        return fail(SQLITE_NOTADB, "the file is not a preference store");
    }

    // A fresh file holds nothing to lose, so the header change into WAL mode needs no journal
    // file: that spares the journal's and the folder's syncs on a new player's first start.
    if (fresh && JournalMode == "wal" && !QueryText(db, "PRAGMA journal_mode = MEMORY", &code)) {
        return fail(code, ErrorText(db));
    }
    const std::string setJournal = "PRAGMA journal_mode = " + std::string(JournalMode);
    std::optional<std::string> journal = QueryText(db, setJournal.c_str(), &code);
    if (!journal) {
        return fail(code, ErrorText(db));
    }
    // When SQLite cannot change the mode it answers with the mode still in force instead of an
    // error. SQLITE_OK then means not damaged, so the file is not moved aside.
    if (journal != JournalMode) {
        return fail(SQLITE_OK, "the store cannot use journal mode " + std::string(JournalMode) +
                                   " (it has " + *journal + ")");
    }
    // Has SQLite sync at each commit, so a write reported as stored is meant to survive a power
    // cut as well as a killed process.
    if (!QueryText(db, "PRAGMA synchronous = FULL", &code)) {
        return fail(code, ErrorText(db));
    }
    if (fresh && sqlite3_exec(db, CreateSchema().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Message and code are taken before the rollback, which would replace them with its own
        // outcome.
        std::string problem = "cannot create the store: " + ErrorText(db);
        int createCode = sqlite3_extended_errcode(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(createCode, problem);
    }
    std::optional<std::string> version = QueryText(db, "PRAGMA user_version", &code);
    if (!version) {
        return fail(code, ErrorText(db));
    }
    if (*version == "1" && !UpgradeFromFirstVersion(db)) {
        return fail(SQLITE_OK, "cannot upgrade the store from version 1: " + ErrorText(db));
    }
    // The text was read before the upgrade, so it is brought up to date here for the check that
    // follows.
    if (*version == "1") {
        version = std::to_string(SchemaVersion);
    }
    if (*version != std::to_string(SchemaVersion)) {
        return fail(SQLITE_NOTADB, "unknown store version " + *version);
    }
    if (!store->Prepare()) {
        int prepareCode = sqlite3_extended_errcode(db);
        // SQL that does not fit the table, such as a missing column, fails with plain
        // SQLITE_ERROR; that is turned into a damage code. Other failures, a busy file for one,
        // keep their own code.
        return fail(prepareCode == SQLITE_ERROR ? SQLITE_NOTADB : prepareCode,
                    "the store's table is not as expected: " + ErrorText(db));
    }
    // FirstUnsoundRow sets the code just on failure, so it has to start out clean.
    code = SQLITE_OK;
    std::optional<std::string> unsound = FirstUnsoundRow(db, &code);
    if (code != SQLITE_OK) {
        return fail(code, ErrorText(db));
    }
    if (unsound) {
        return fail(SQLITE_CORRUPT, *unsound);
    }
    // SQLite may open a write-protected file read-only although writing was asked for. The store
    // is still returned, so its values can be read.
    store->readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (store->readOnly) {
        Log::Error("Preference store " + file.string() +
                   " is read-only: nothing written now will be kept");
    }
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenInFolder(
    const std::filesystem::path& folder) {
    std::unique_ptr<SqlitePrefsStore> store = OpenOrReplace(folder);
#if defined(__EMSCRIPTEN__)
    if (store) {
        // Opening may have created, upgraded or replaced the file: that is kept as well.
        store->SetCommitListener(&BrowserStorage::Persist);
        BrowserStorage::Persist();
    }
#endif
    return store;
}

// Tries once, and once more after moving a damaged store aside. Null means that no store could be
// opened and the caller has to do without the file.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenOrReplace(
    const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
        return nullptr;
    }
    std::filesystem::path file = folder / FileName;
    SetAsideInvalidLog(file);
    OpenResult opened = Open(file);
    if (opened.store) {
        return std::move(opened.store);
    }
    // A locked or inaccessible file may hold a sound store, so it is neither moved nor replaced.
    if (!opened.damaged) {
        Log::Error("Cannot open the preference store " + file.string() + ": " + opened.problem);
        return nullptr;
    }
    std::string moveProblem;
    std::optional<std::filesystem::path> aside = MoveStoreAside(file, &moveProblem);
    if (!aside) {
        Log::Error("Preference store " + file.string() + " is damaged (" + opened.problem +
                   ") and could not be moved aside: " + moveProblem);
        return nullptr;
    }
    Log::Error("Preference store " + file.string() + " is damaged (" + opened.problem +
               "); moved to " + aside->string() + "; starting with a fresh store");
    // The damaged file has left this name, so Open now creates a new one.
    OpenResult fresh = Open(file);
    if (!fresh.store) {
        Log::Error("Cannot create a fresh preference store " + file.string() + ": " +
                   fresh.problem);
    }
    return std::move(fresh.store);
}

std::optional<std::filesystem::path> SqlitePrefsStore::DefaultFolder() {
    // Both names become part of the path: changing either would lead to another folder, without
    // the existing store.
    char* folder = SDL_GetPrefPath("coaster-queue", "CoasterQueue");
    if (!folder) {
        Log::Error(std::string("The platform gives no data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path result(folder);
    // SDL allocated the path, so SDL has to free it, after the copy is made.
    SDL_free(folder);
    return result;
}

// Compiling the statements also tests the table's columns, which is why Open runs it only once the
// version is right. On failure, the ones already compiled are left for the destructor.
bool SqlitePrefsStore::Prepare() {
    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    const std::array<Statement, 9> statements{{
        {&selectValue, "SELECT kind, int_value, text_value, checksum FROM prefs WHERE key = ?1"},
        {&upsertValue,
         "INSERT INTO prefs (key, kind, int_value, text_value, checksum)"
         " VALUES (?1, ?2, ?3, ?4, ?5)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind,"
         " int_value = excluded.int_value, text_value = excluded.text_value,"
         " checksum = excluded.checksum"},
        {&selectKeys, "SELECT key FROM prefs ORDER BY key"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&savepoint, "SAVEPOINT entries"},
        {&release, "RELEASE entries"},
        {&rollbackToSavepoint, "ROLLBACK TO entries"},
    }};
    for (const Statement& statement : statements) {
        // The persistent flag tells SQLite that these statements are kept for a long time.
        if (sqlite3_prepare_v3(db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target,
                               nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// Gives nullopt just when SQLite fails. A missing row, a wrong checksum or an impossible value
// gives monostate, so callers fall back to their default.
std::optional<PrefsValue> SqlitePrefsStore::Read(std::string_view key) {
    // SQLITE_STATIC means SQLite does not copy the key; its bytes have to stay valid until the
    // bindings are cleared below.
    sqlite3_bind_text(selectValue, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(selectValue);
    std::optional<PrefsValue> result;
    if (rc == SQLITE_DONE) {
        result = PrefsValue{};
    } else if (rc == SQLITE_ROW) {
        std::int64_t kind = sqlite3_column_int64(selectValue, 0);
        bool hasNumber = sqlite3_column_type(selectValue, 1) == SQLITE_INTEGER;
        bool hasText = sqlite3_column_type(selectValue, 2) == SQLITE_TEXT;
        std::int64_t number = sqlite3_column_int64(selectValue, 1);
        bool sound =
            sqlite3_column_type(selectValue, 3) == SQLITE_INTEGER &&
            sqlite3_column_int64(selectValue, 3) == Checksum(ColumnsOf(selectValue, 0, key));
        // Starts as missing; the valid cases below replace it.
        result = PrefsValue{};
        if (!sound) {
            Log::Error("Preference " + std::string(key) + " in " + path.string() +
                       " does not match its checksum; it reads as missing");
        } else if (kind == static_cast<int>(PrefsKind::Int) && hasNumber &&
                   number >= std::numeric_limits<std::int32_t>::min() &&
                   number <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(number);
        } else if (kind == static_cast<int>(PrefsKind::Float) && hasNumber && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            // The column holds the float's 32 bits as an unsigned number: 1065353216 is
            // 0x3F800000, which is 1.0f.
            result = std::bit_cast<float>(static_cast<std::uint32_t>(number));
        } else if (kind == static_cast<int>(PrefsKind::String) && hasText) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectValue, 2));
            result =
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(selectValue, 2)));
        } else {
            Log::Error("Preference " + std::string(key) + " in " + path.string() +
                       " holds no valid value; it reads as missing");
        }
    } else {
        ReportFailure("read preference " + std::string(key));
    }
    // Ends the read and frees the row's memory, so it comes after the text was copied.
    sqlite3_reset(selectValue);
    sqlite3_clear_bindings(selectValue);
    return result;
}

// Adds or replaces one row. Outside a transaction SQLite commits it by itself; inside one it waits
// for the surrounding commit.
bool SqlitePrefsStore::Write(std::string_view key, const PrefsValue& value) {
    PrefsKind kind = KindOf(value);
    if (kind == PrefsKind::None) {
        Log::Error("Cannot store an empty value for preference " + std::string(key));
        return false;
    }
    const std::string* text = std::get_if<std::string>(&value);
    // SQLite's binding call takes the length as an int.
    if (text && text->size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Preference " + std::string(key) + " is too long to store");
        return false;
    }
    // The same columns that are bound below, so that the sum matches what ColumnsOf later rebuilds
    // from the row.
    StoredRow row;
    row.key = key;
    row.kind = static_cast<int>(kind);
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
        row.number = *number;
    } else if (const float* real = std::get_if<float>(&value)) {
        // Keeps the exact bits, so negative zero and NaN come back unchanged; negative zero is
        // stored as 2147483648.
        row.number = std::bit_cast<std::uint32_t>(*real);
    } else {
        row.text = *text;
    }
    sqlite3_bind_text(upsertValue, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertValue, 2, static_cast<int>(kind));
    // The parameter left unbound is NULL, so replacing a number with a text also clears the old
    // number.
    if (row.number) {
        sqlite3_bind_int64(upsertValue, 3, *row.number);
    } else {
        sqlite3_bind_text(upsertValue, 4, text->data(), static_cast<int>(text->size()),
                          SQLITE_STATIC);
    }
    sqlite3_bind_int64(upsertValue, 5, Checksum(row));
    bool stored = sqlite3_step(upsertValue) == SQLITE_DONE;
    if (!stored) {
        ReportFailure("store preference " + std::string(key));
    }
    sqlite3_reset(upsertValue);
    sqlite3_clear_bindings(upsertValue);
    // Autocommit is off inside a transaction, so writes made by WriteAll or while holding do not
    // notify one by one; their commit does it once.
    if (stored && sqlite3_get_autocommit(db) != 0) {
        Committed();
    }
    return stored;
}

bool SqlitePrefsStore::Execute(sqlite3_stmt* statement, std::string_view what) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        ReportFailure(what);
    }
    // Without the reset the statement could not be run afresh next time.
    sqlite3_reset(statement);
    return done;
}

bool SqlitePrefsStore::WriteAll(std::span<const PrefsEntry> entries) {
    // Inside held writes the entries become a savepoint of the held transaction.
    const bool nested = holding;
    // The choice of savepoint or transaction is fixed at the start, because a failure report
    // during the loop can clear holding.
    if (!Execute(nested ? savepoint : begin, "begin a write")) {
        return false;
    }
    bool stored = true;
    for (const PrefsEntry& entry : entries) {
        // An empty value or an oversized text is refused here too, and undoes the entries before
        // it.
        if (!Write(entry.first, entry.second)) {
            stored = false;
            break;
        }
    }
    stored = stored && Execute(nested ? release : commit, "commit a write");
    if (stored && !nested) {
        Committed();
    }
    // If SQLite has already ended the transaction by itself, there is nothing left to roll back
    // and a ROLLBACK would fail.
    if (!stored && sqlite3_get_autocommit(db) == 0) {
        if (nested) {
            // ROLLBACK TO undoes the entries but leaves the savepoint open, so it is released
            // afterwards. Writes held earlier stay in the transaction.
            Execute(rollbackToSavepoint, "roll back a write");
            Execute(release, "end a rolled back write");
        } else {
            Execute(rollback, "roll back a write");
        }
    }
    return stored;
}

bool SqlitePrefsStore::HoldWrites() {
    // Holds do not nest: a second call joins the first, and one commit ends both.
    if (!holding) {
        holding = Execute(begin, "hold writes");
    }
    return holding;
}

bool SqlitePrefsStore::CommitHeldWrites() {
    if (!holding) {
        return true;
    }
    if (Execute(commit, "commit the held writes")) {
        holding = false;
        Committed();
        return true;
    }
    // The failed commit's report may have cleared holding already, if SQLite rolled back on its
    // own.
    if (holding && sqlite3_get_autocommit(db) == 0) {
        Execute(rollback, "roll back the held writes");
    }
    // The held writes are lost at this point; later ones are committed one at a time until
    // HoldWrites is called again.
    holding = false;
    return false;
}

// Keys collected before a failure are discarded, so a caller never takes a partial list for a full
// one.
std::optional<std::vector<std::string>> SqlitePrefsStore::Keys() {
    std::vector<std::string> keys;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(selectKeys)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectKeys, 0));
        keys.emplace_back(text ? text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(selectKeys, 0)));
    }
    sqlite3_reset(selectKeys);
    if (rc != SQLITE_DONE) {
        ReportFailure("list the preferences");
        return std::nullopt;
    }
    return keys;
}

void SqlitePrefsStore::Committed() const {
    if (onCommitted) {
        onCommitted();
    }
}

// Has to run before another call on the connection, since ErrorText gives the message of the
// latest one. It also keeps holding in step with SQLite: autocommit back on while holding means
// the transaction is gone.
void SqlitePrefsStore::ReportFailure(std::string_view what) {
    Log::Error("Could not " + std::string(what) + " in " + path.string() + ": " + ErrorText(db));
    // Some failures (a full disk, an I/O error) make SQLite roll back the whole transaction.
    if (holding && sqlite3_get_autocommit(db) != 0) {
        holding = false;
        Log::Error("The writes held in " + path.string() +
                   " were rolled back; later writes are committed one by one");
    }
}

}  // namespace engine
