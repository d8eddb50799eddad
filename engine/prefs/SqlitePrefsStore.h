#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store: one SQLite file with synchronous=FULL, in write-ahead-log mode on the
// desktop, so a write that returned is on disk and survives a killed process and a power cut
// alike. The browser's file system has no shared memory for the log's index, so there the store
// keeps a rollback journal, and its folder reaches the browser's storage after each commit
// (BrowserStorage).
// Keys and values are always bound as parameters of statements prepared once. A float is kept
// as its IEEE-754 bits, so -0 and NaN come back exactly. Each row carries a checksum of its
// columns, and the whole file is checked when it opens, so damage is reported, not read back.
class SqlitePrefsStore : public PrefsStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    struct OpenResult {
        std::unique_ptr<SqlitePrefsStore> store;
        // The file exists but is not a sound preference store (moving it aside helps).
        bool damaged = false;
        std::string problem;
    };

    // Opens the store file, creating it when missing, and upgrades an older store. Does not
    // repair anything.
    static OpenResult Open(const std::filesystem::path& file);
    // Opens FileName in the folder (created when missing). A damaged store, and a write-ahead
    // log that is not one, is moved aside under a timestamped name (never deleted), reported
    // with that name, and a fresh store takes its place. Null when no store can be used there.
    static std::unique_ptr<SqlitePrefsStore> OpenInFolder(const std::filesystem::path& folder);
    // The platform's folder for the game's data; nothing when the platform gives none.
    // In the browser it lies under BrowserStorage's folder.
    static std::optional<std::filesystem::path> DefaultFolder();

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefsValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool WriteAll(std::span<const PrefsEntry> entries) override;
    std::optional<std::vector<std::string>> Keys() override;
    // Holding keeps the store's write lock: another process waits for the commit.
    bool HoldWrites() override;
    bool CommitHeldWrites() override;
    bool IsHoldingWrites() const override { return holding; }

    // Called after each write that reached the file committed: a single write, a WriteAll, the
    // commit of held writes; not for the writes while they are held, nor for a refused one.
    void SetCommitListener(std::function<void()> listener) { onCommitted = std::move(listener); }

    const std::filesystem::path& Path() const { return path; }
    // A store file the process may read but not write: every write then fails.
    bool IsReadOnly() const { return readOnly; }

private:
    SqlitePrefsStore(std::filesystem::path path, sqlite3* db);
    static std::unique_ptr<SqlitePrefsStore> OpenOrReplace(const std::filesystem::path& folder);

    bool Prepare();
    // Steps a statement that yields no rows, reporting a failure to do what it says.
    bool Execute(sqlite3_stmt* statement, std::string_view what);
    // Logs the failure and notices when SQLite rolled back the held writes because of it.
    void ReportFailure(std::string_view what);
    void Committed() const;

    std::filesystem::path path;
    sqlite3* db;
    bool readOnly = false;
    bool holding = false;
    std::function<void()> onCommitted;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* selectKeys = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* savepoint = nullptr;
    sqlite3_stmt* release = nullptr;
    sqlite3_stmt* rollbackToSavepoint = nullptr;
};

}  // namespace engine
