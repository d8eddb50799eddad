/*
 * Registers a QA command that presses the back key. The argument is checked when the line is
 * parsed; the press and its frame happen when the returned action runs.
 */
#include "engine/input/InputQaCommands.h"

#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaSession.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

QaAction ParseKey(const QaLine& line, std::string& error) {
    if (line.args.size() != 1 || (line.args[0] != "escape" && line.args[0] != "back")) {
        error = "key needs the key's name: escape or back";
        return {};
    }
    return [](QaSession& session) {
        // Checked at run time, not while parsing. The frame runs even without an input system.
        if (InputSystem::Exists()) {
            InputSystem::Current().InjectBack();
        }
        session.RunFrames(1);
    };
}

}  // namespace

void InputQaCommands::Register(QaCommandRegistry& registry) {
    registry.Register("key", "key escape|back", ParseKey);
}

}  // namespace engine
