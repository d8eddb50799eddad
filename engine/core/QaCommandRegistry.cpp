/*
 * Keeps the script commands by name and supplies the built-in ones. Each built-in parser checks
 * its words at load time and returns a lambda that owns copies of the parsed values, because the
 * line is gone when the action runs. The lambdas then act only through the session they are given.
 * An empty action together with a filled error tells the loader that the line was refused.
 */
#include "engine/core/QaCommandRegistry.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/QaArguments.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

QaAction ParseFrames(const QaLine& line, std::string& error) {
    std::int64_t count = 0;
    // The count is tested first, so args[0] is read only when it exists; the next parsers rely on
    // the same order.
    if (line.args.size() != 1 ||
        !QaArguments::ParseInteger(line.args[0], 0, std::numeric_limits<std::int32_t>::max(),
                                   count)) {
        error = "frames needs one whole number of frames, 0 or more";
        return {};
    }
    return [count](QaSession& session) { session.RunFrames(count); };
}

QaAction ParseWait(const QaLine& line, std::string& error) {
    double seconds = 0.0;
    if (line.args.size() != 1 || !QaArguments::ParseSeconds(line.args[0], seconds)) {
        error = "wait needs one number of seconds, 0 or more";
        return {};
    }
    // Unscaled time, so a time scale of 0 cannot hold the script forever.
    return [seconds](QaSession& session) {
        // Read when the step starts, not when the script is parsed, so time spent in earlier steps
        // does not count. With a start of 2.0, "wait 0.5" ends once the clock reads about 2.5.
        const double start = Time::unscaledTimeAsDouble();
        session.RunUntil([start, seconds] {
            return Time::unscaledTimeAsDouble() - start + Time::tolerance >= seconds;
        });
    };
}

QaAction ParseLog(const QaLine& line, std::string& error) {
    // Uses the text rather than the split words, so spacing inside the message is kept.
    if (line.text.empty()) {
        error = "log needs a text";
        return {};
    }
    return [text = line.text](QaSession& session) { session.Print(text); };
}

QaAction ParseBackground(const QaLine& line, std::string& error) {
    double seconds = 0.0;
    if (line.args.size() != 1 || !QaArguments::ParseSeconds(line.args[0], seconds)) {
        error = "background needs one number of seconds, 0 or more";
        return {};
    }
    // As a phone does with a game sent away: no frame runs while the clock moves on.
    return [seconds](QaSession& session) {
        Runtime& runtime = session.runtime();
        // The clock moves between the two notifications, so the whole gap falls inside the pause.
        runtime.NotifyPause(true);
        // Only a manual clock can be moved by hand; with another clock the game is paused and
        // resumed at once, and the seconds have no effect.
        if (auto* manual = dynamic_cast<ManualClock*>(&runtime.clock())) {
            manual->Advance(seconds);
        }
        runtime.NotifyPause(false);
    };
}

QaAction ParseQuit(const QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "quit takes no arguments";
        return {};
    }
    return [](QaSession& session) { session.Quit(); };
}

}  // namespace

QaCommandRegistry QaCommandRegistry::WithBuiltins() {
    QaCommandRegistry registry;
    registry.Register("frames", "frames N", ParseFrames);
    registry.Register("wait", "wait SECONDS", ParseWait);
    registry.Register("log", "log TEXT", ParseLog);
    registry.Register("background", "background SECONDS", ParseBackground);
    registry.Register("quit", "quit", ParseQuit);
    return registry;
}

bool QaCommandRegistry::Register(const std::string& name, std::string usage, Parser parser) {
    if (name.empty() || !parser) {
        Log::Error("A QA command needs a name and a parser");
        return false;
    }
    // A second registration must not replace the first, so a later layer cannot change what a
    // built-in command means.
    if (commands.contains(name)) {
        Log::Error("The QA command '" + name + "' is already registered");
        return false;
    }
    commands.emplace(name, Command{std::move(usage), std::move(parser)});
    return true;
}

const QaCommandRegistry::Parser* QaCommandRegistry::FindParser(const std::string& name) const {
    auto it = commands.find(name);
    // Points into the map's own node, so it stays valid while other commands are added, for as
    // long as the registry lives.
    return it == commands.end() ? nullptr : &it->second.parser;
}

const std::string& QaCommandRegistry::Usage(const std::string& name) const {
    // Static, so the reference returned for an unknown name outlives the call.
    static const std::string none;
    auto it = commands.find(name);
    return it == commands.end() ? none : it->second.usage;
}

}  // namespace engine
