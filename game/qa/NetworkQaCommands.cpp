/*
 * Adds a command that keeps frames running until no HTTP request is pending or a time limit
 * passes. Parsing checks the line and returns an action; the action paces the frames, prints their
 * count and the slowest one, and on a timeout sets the exit code and quits the session. The
 * registered lambdas hold this object's pointer, so it has to outlive the commands and their
 * actions.
 */
#include "game/qa/NetworkQaCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/QaArguments.h"
#include "engine/core/QaLine.h"
#include "engine/core/QaSession.h"
#include "engine/net/HttpClient.h"

namespace {
constexpr std::chrono::duration<double> FrameStep(1.0 / 60.0);

// A client that was never created counts as having nothing out, so the wait ends at once.
bool NothingOut() {
    const engine::HttpClient* client = engine::HttpClient::Find();
    return client == nullptr || client->PendingCount() == 0;
}
}  // namespace

void NetworkQaCommands::Register(engine::QaCommandRegistry& registry) {
    registry.Register("wait-network", "wait-network [SECONDS]",
                      [this](const engine::QaLine& line, std::string& error) {
                          return ParseWaitNetwork(line, error);
                      });
}

engine::QaAction NetworkQaCommands::ParseWaitNetwork(const engine::QaLine& line,
                                                     std::string& error) {
    double limit = DefaultLimitSeconds;
    // With no argument the limit keeps its default of 30; the argument is read only when there is
    // exactly one.
    if (line.args.size() > 1 ||
        (line.args.size() == 1 &&
         (!engine::QaArguments::ParseSeconds(line.args[0], limit) || limit <= 0.0))) {
        error = "wait-network takes at most one decimal number above 0, the most seconds to wait";
        return {};
    }
    return [this, line, limit](engine::QaSession& session) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Clock::time_point frameStart = start;
        std::chrono::duration<double> slowest{0.0};
        std::int64_t frames = 0;
        auto late = [&] { return Clock::now() - start >= std::chrono::duration<double>(limit); };
        session.RunUntil([&] {
            // The first check has no frame behind it, so timing starts with the second. The frame
            // is measured before the sleep, which keeps the pacing out of slowest. A 5 ms frame is
            // padded to about 16.7 ms, while a 40 ms one is already past its time and gets no
            // sleep.
            if (frames > 0) {
                slowest =
                    std::max<std::chrono::duration<double>>(slowest, Clock::now() - frameStart);
                std::this_thread::sleep_until(
                    frameStart + std::chrono::duration_cast<Clock::duration>(FrameStep));
            }
            if (NothingOut() || late()) {
                return true;
            }
            frameStart = Clock::now();
            ++frames;
            return false;
        });
        char summary[160];
        std::snprintf(summary, sizeof summary, "wait-network: %lld frames, slowest %.1f ms",
                      static_cast<long long>(frames), slowest.count() * 1000.0);
        session.Print(summary);
        // Pending requests are counted afresh, so answers that came in right at the limit are no
        // failure. A session that has already finished gets neither the message nor the exit code.
        if (!session.Finished() && !NothingOut()) {
            session.Print("qa: " + line.file + ":" + std::to_string(line.number) +
                          ": requests were still out after " + std::to_string(limit) + " seconds");
            exitCode = 1;
            session.Quit();
        }
    };
}
