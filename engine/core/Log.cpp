/*
 * Sends each message first to the registered captures, then to stderr and the optional file. One
 * shared state holds the switches, the file and the captures, and the public level calls all
 * funnel into Write. A capture registers itself on construction and leaves the list on
 * destruction, so it receives only what is written during its lifetime.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    std::ofstream file;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on first use, so logging works even from another static's constructor.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, which then reads as info.
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Captures come before the enabled check below because some must receive messages even while
    // the log is off.
    for (LogCapture* capture : state.captures) {
        if (state.enabled || capture->seeEverything) {
            capture->entries.push_back({level, std::string(message)});
        }
    }
    if (!state.enabled) {
        return;
    }
    if (state.console) {
        std::cerr << '[' << LogLevelName(level) << "] " << message << '\n';
    }
    if (state.file.is_open()) {
        state.file << '[' << LogLevelName(level) << "] " << message << '\n';
        // Flushed after every line, so lines already written survive an abort.
        state.file.flush();
    }
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetConsole(bool on) {
    State().console = on;
}

LogSwitches Log::Switches() {
    const LogState& state = State();
    return {state.enabled, state.console};
}

void Log::SetSwitches(const LogSwitches& switches) {
    LogState& state = State();
    state.enabled = switches.enabled;
    state.console = switches.console;
}

bool Log::SetFileSink(const std::string& path) {
    LogState& state = State();
    // The old sink is closed before the new path is tried; if opening fails, the result is false
    // and no file sink remains.
    if (state.file.is_open()) {
        state.file.close();
    }
    if (path.empty()) {
        return true;
    }
    state.file.open(path, std::ios::app);
    return state.file.is_open();
}

LogCapture::LogCapture(bool seeEverything) : seeEverything(seeEverything) {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // The list holds raw pointers, so the capture must remove itself before its memory goes.
    std::erase(State().captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

}  // namespace engine
