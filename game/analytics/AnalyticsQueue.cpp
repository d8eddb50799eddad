#include "game/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

constexpr int BusyTimeoutMs = 100;

// Every commit is in the operating system's hands before it returns, so a killed game loses
// nothing; without syncs an append costs a fraction of a frame, and only a power cut may lose
// the last events or damage the file (which is then set aside, see Open). The game alone uses
// the file, so it holds the lock for the run instead of taking it at every append. Syncs are off
// before the switch into WAL mode, which a new file makes, so that commits none either.
constexpr const char* Schema =
    "PRAGMA locking_mode = EXCLUSIVE;"
    "PRAGMA page_size = 1024;"
    "PRAGMA synchronous = OFF;"
    "PRAGMA journal_mode = WAL;"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY,"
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
                                                     std::string& error, std::size_t capacity,
                                                     bool* inUse) {
    if (inUse) {
        *inUse = false;
    }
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
        const int code = sqlite3_errcode(db) & 0xff;
        if (inUse) {
            *inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        }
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
        queue->TrimToCapacity();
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
    // At the cap the append and the drop are one commit: one write instead of two.
    const bool full = length >= capacity;
    if (full && !Run("BEGIN IMMEDIATE")) {
        return false;
    }
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    bool stored = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_clear_bindings(insert);
    if (stored && full) {
        stored = DropOldest(length + 1 - capacity) && Run("COMMIT");
        if (!stored) {
            Run("ROLLBACK");
        }
    }
    if (!stored) {
        engine::Log::Error("Analytics queue: the event was not stored: " + Message(db));
        return false;
    }
    length += 1;
    if (full) {
        length -= pendingDrop;
        dropped += static_cast<std::int64_t>(pendingDrop);
    }
    return true;
}

// Inside the caller's transaction: the rows and the count go together, so a kill between them
// cannot lose the count. The number removed waits in pendingDrop until the commit.
bool AnalyticsQueue::DropOldest(std::size_t count) {
    sqlite3_reset(dropOldest);
    sqlite3_bind_int64(dropOldest, 1, static_cast<sqlite3_int64>(count));
    if (sqlite3_step(dropOldest) != SQLITE_DONE) {
        return false;
    }
    pendingDrop = static_cast<std::size_t>(sqlite3_changes(db));
    sqlite3_reset(addDropped);
    sqlite3_bind_int64(addDropped, 1, static_cast<sqlite3_int64>(pendingDrop));
    return sqlite3_step(addDropped) == SQLITE_DONE;
}

bool AnalyticsQueue::TrimToCapacity() {
    if (!Run("BEGIN IMMEDIATE")) {
        return false;
    }
    if (!DropOldest(length - capacity) || !Run("COMMIT")) {
        Run("ROLLBACK");
        return false;
    }
    length -= pendingDrop;
    dropped += static_cast<std::int64_t>(pendingDrop);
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
