#pragma once

#include <functional>
#include <string>

#include "engine/core/QaCommandRegistry.h"

namespace engine {
class QaSession;
struct QaLine;
}  // namespace engine

// wait-roulette M: runs frames until the win panel's roulette stands on a zone of multiplier M,
// so the next tap-ui on the multiplied reward stops it there, as a player times the press.
class RouletteQaCommand {
public:
    static constexpr double TimeLimitSeconds = 10.0;
    using Fail = std::function<void(engine::QaSession&, const engine::QaLine&, const std::string&)>;

    static void Register(engine::QaCommandRegistry& registry, Fail fail);
};
