#pragma once

namespace engine {

class QaCommandRegistry;

// QA commands for the keys a player presses: `key escape` and `key back` press the back key
// through the input system and run the frame that takes it.
class InputQaCommands {
public:
    static void Register(QaCommandRegistry& registry);
};

}  // namespace engine
