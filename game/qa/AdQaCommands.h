#pragma once

#include <functional>
#include <string>

#include "engine/core/QaCommandRegistry.h"

namespace engine {
class QaSession;
struct QaLine;
}  // namespace engine

// The QA commands of the ads: ask for a full-screen ad as a placement does, close the one on
// screen, watch a rewarded one to its end, make a unit fill always or never, answer the consent
// form.
class AdQaCommands {
public:
    using Fail = std::function<void(engine::QaSession&, const engine::QaLine&, const std::string&)>;

    static void Register(engine::QaCommandRegistry& registry, Fail fail);
};
