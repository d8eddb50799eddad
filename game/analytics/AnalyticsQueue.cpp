#include "game/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

constexpr int BusyTimeoutMs = 100;

// NORMAL keeps every commit of the write-ahead log through a killed process; only a power cut
// may lose the last ones, which a phone's analytics can bear.
constexpr const char* Schema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO counters VALUES ('dropped', 0);";

std::string Message(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

std::int64_t ReadNumber(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file,
                                                     std::string& error, std::size_t capacity) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error = file.string() + ": " + Message(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db, capacity));
    if (!queue->Run(Schema) || !queue->Prepare(error)) {
        error = file.string() + ": " + (error.empty() ? Message(db) : error);
        return nullptr;
    }
    const std::int64_t rows = ReadNumber(db, "SELECT count(*) FROM events");
    queue->dropped = ReadNumber(db, "SELECT value FROM counters WHERE name = 'dropped'");
    if (rows < 0 || queue->dropped < 0) {
        error = file.string() + ": the events table cannot be read";
        return nullptr;
    }
    queue->length = static_cast<std::size_t>(rows);
    if (queue->length > capacity) {
        queue->DropOldest(queue->length - capacity);
    }
    return queue;
}

AnalyticsQueue::AnalyticsQueue(sqlite3* db, std::size_t capacity)
    : db(db), capacity(capacity == 0 ? 1 : capacity) {}

AnalyticsQueue::~AnalyticsQueue() {
    for (sqlite3_stmt* statement : {insert, oldest, acknowledge, dropOldest, addDropped}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

bool AnalyticsQueue::Prepare(std::string& error) {
    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    const Statement statements[] = {
        {&insert, "INSERT INTO events (body) VALUES (?1)"},
        {&oldest, "SELECT id, body FROM events ORDER BY id LIMIT ?1"},
        {&acknowledge, "DELETE FROM events WHERE id <= ?1"},
        {&dropOldest,
         "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)"},
        {&addDropped, "UPDATE counters SET value = value + ?1 WHERE name = 'dropped'"},
    };
    for (const Statement& statement : statements) {
        if (sqlite3_prepare_v2(db, statement.sql, -1, statement.target, nullptr) != SQLITE_OK) {
            error = Message(db);
            return false;
        }
    }
    return true;
}

bool AnalyticsQueue::Run(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::Log::Error(std::string("Analytics queue: ") + (message ? message : Message(db)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool AnalyticsQueue::Enqueue(std::string_view body) {
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    const bool stored = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_clear_bindings(insert);
    if (!stored) {
        engine::Log::Error("Analytics queue: the event was not stored: " + Message(db));
        return false;
    }
    length += 1;
    if (length > capacity) {
        DropOldest(length - capacity);
    }
    return true;
}

// The rows and the count go together, so a kill between them cannot lose the count.
bool AnalyticsQueue::DropOldest(std::size_t count) {
    if (!Run("BEGIN IMMEDIATE")) {
        return false;
    }
    sqlite3_reset(dropOldest);
    sqlite3_bind_int64(dropOldest, 1, static_cast<sqlite3_int64>(count));
    bool ok = sqlite3_step(dropOldest) == SQLITE_DONE;
    const int removed = sqlite3_changes(db);
    sqlite3_reset(addDropped);
    sqlite3_bind_int64(addDropped, 1, removed);
    ok = ok && sqlite3_step(addDropped) == SQLITE_DONE;
    if (!ok || !Run("COMMIT")) {
        Run("ROLLBACK");
        return false;
    }
    length -= static_cast<std::size_t>(removed);
    dropped += removed;
    return true;
}

std::vector<QueuedEvent> AnalyticsQueue::Oldest(std::size_t limit) {
    std::vector<QueuedEvent> events;
    sqlite3_reset(oldest);
    sqlite3_bind_int64(oldest, 1, static_cast<sqlite3_int64>(limit));
    while (sqlite3_step(oldest) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(oldest, 1);
        events.push_back({sqlite3_column_int64(oldest, 0),
                          text ? reinterpret_cast<const char*>(text) : std::string()});
    }
    sqlite3_reset(oldest);
    return events;
}

bool AnalyticsQueue::Acknowledge(std::int64_t lastId) {
    sqlite3_reset(acknowledge);
    sqlite3_bind_int64(acknowledge, 1, lastId);
    if (sqlite3_step(acknowledge) != SQLITE_DONE) {
        engine::Log::Error("Analytics queue: acknowledged events were not removed: " + Message(db));
        return false;
    }
    length -= std::min<std::size_t>(length, static_cast<std::size_t>(sqlite3_changes(db)));
    return true;
}
