#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/Log.h"

// The editor's console: the tool's own messages and every log line, newest last, the oldest
// dropped beyond a limit.
class EditorMessages {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    static constexpr std::size_t Limit = 200;

    void Add(engine::LogLevel level, std::string text);
    void Info(std::string text) { Add(engine::LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Add(engine::LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Add(engine::LogLevel::Error, std::move(text)); }
    // Moves what the log captured into the console.
    void Take(engine::LogCapture& capture);

    const std::deque<Line>& Lines() const { return lines; }
    bool Contains(const std::string& text) const;

private:
    std::deque<Line> lines;
};
