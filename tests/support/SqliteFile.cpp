#include "tests/support/SqliteFile.h"

#include <sqlite3.h>

#include <cstdio>

std::string IntegrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // A writer killed a moment ago may leave its journal to be recovered by the next opener;
    // wait for that instead of reading "busy" as no answer.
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
