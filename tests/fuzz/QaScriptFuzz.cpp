// A QA script from outside: any text is parsed into steps or refused line by line, never a
// crash, with the game's own commands known.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaScript.h"
#include "game/qa/GameQaCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    static GameQaCommands commands;
    static engine::QaCommandRegistry registry = [] {
        engine::QaCommandRegistry made = engine::QaCommandRegistry::WithBuiltins();
        commands.Register(made);
        return made;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    engine::QaScript::Parse(text, "fuzz.qa", registry, errors);
    return 0;
}
