#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// What the game may switch in the log; a Runtime puts them back as it found them when it goes.
struct LogSwitches {
    bool enabled = true;
    bool console = true;
};

// The game's log. The game switches it off at start; captures and sinks only see enabled output,
// except captures opened with seeEverything, which tests use to read messages of a silenced log.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Appends every enabled line to a file; an empty path closes the sink.
    static bool SetFileSink(const std::string& path);
    static void SetConsole(bool on);
    static LogSwitches Switches();
    static void SetSwitches(const LogSwitches& switches);
};

// Collects log lines while it lives; tests read them back.
class LogCapture {
public:
    explicit LogCapture(bool seeEverything = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    bool seeEverything;
    std::vector<LogEntry> entries;
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
