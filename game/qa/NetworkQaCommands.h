#pragma once

#include <string>

#include "engine/core/QaCommandRegistry.h"

namespace engine {
class QaSession;
struct QaLine;
}  // namespace engine

// `wait-network`: network answers come on the wall clock, not the manual one, so this runs frames
// paced as a played game runs them until every request is back.
class NetworkQaCommands {
public:
    void Register(engine::QaCommandRegistry& registry);
    int ExitCode() const { return exitCode; }

private:
    engine::QaAction ParseWaitNetwork(const engine::QaLine& line, std::string& error);

    static constexpr double DefaultLimitSeconds = 30.0;
    int exitCode = 0;
};
