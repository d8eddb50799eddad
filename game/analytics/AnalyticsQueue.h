#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/QueuedEvent.h"

struct sqlite3;
struct sqlite3_stmt;

// The analytics events not yet acknowledged by the collector, in a SQLite database of their own.
// Every append is committed before it returns (write-ahead log), so a killed game loses none;
// past the cap the oldest are dropped and counted. Main thread only.
class AnalyticsQueue {
public:
    static constexpr std::size_t DefaultCapacity = 10000;
    static constexpr const char* FileName = "analytics.sqlite";

    // Null, with the reason in `error`, when the file cannot be opened or is not a queue;
    // `inUse` (when given) tells whether it was only held by another running game.
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& file,
                                                std::string& error,
                                                std::size_t capacity = DefaultCapacity,
                                                bool* inUse = nullptr);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // False when the store refused the row (logged); the event is then lost to this run only.
    bool Enqueue(std::string_view body);
    // The oldest events, at most `limit`.
    std::vector<QueuedEvent> Oldest(std::size_t limit);
    // Removes the events up to and including `lastId`: the collector has them.
    bool Acknowledge(std::int64_t lastId);

    std::size_t Length() const { return length; }
    std::int64_t Dropped() const { return dropped; }

private:
    AnalyticsQueue(sqlite3* db, std::size_t capacity);
    bool Prepare(std::string& error);
    bool DropOldest(std::size_t count);
    bool TrimToCapacity();
    bool Run(const char* sql);

    sqlite3* db = nullptr;
    std::size_t capacity;
    std::size_t length = 0;
    std::int64_t dropped = 0;
    std::size_t pendingDrop = 0;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* oldest = nullptr;
    sqlite3_stmt* acknowledge = nullptr;
    sqlite3_stmt* dropOldest = nullptr;
    sqlite3_stmt* addDropped = nullptr;
};
