#include "tests/support/SqliteFile.h"

#include <sqlite3.h>

#include <cstdio>

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Read-write: a writer killed a moment ago may leave its log to be recovered by the next
    // opener, as the game's next start would, and a read-only connection cannot do that
    // ("attempt to write a readonly database"). Wait for another opener's recovery instead of
    // reading "busy" as no answer.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
        result = std::string("no answer: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

bool ExecuteSql(const std::filesystem::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    char* error = nullptr;
    const bool done = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!done) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error ? error : sqlite3_errmsg(db));
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return done;
}
