#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Runtime;

// What QA commands act on while a script runs: the runtime's frames, the output and the end.
class QaSession {
public:
    explicit QaSession(Runtime& runtime) : host(runtime) {}

    // Stops early when the game asks to quit.
    void RunFrames(std::int64_t count);
    // Runs frames until done() holds (checked before each frame) or the game asks to quit.
    void RunUntil(const std::function<bool()>& done);
    // One line on standard output, and in the log.
    void Print(const std::string& text);
    void Quit() { quitCommand = true; }

    bool QuitByCommand() const { return quitCommand; }
    bool Finished() const;
    std::int64_t FramesRun() const { return frames; }
    Runtime& runtime() { return host; }

private:
    Runtime& host;
    std::int64_t frames = 0;
    bool quitCommand = false;
};

}  // namespace engine
