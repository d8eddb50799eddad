// A level list from outside: any text must give levels or messages, never a crash, a hang or a
// read out of bounds; every level it accepts must set up the solver's board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/board/LevelListLoader.h"
#include "game/board/SolverBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelListLoadResult result = LevelListLoader::LoadText(text, "levels.json");
    if (result.Ok() == result.levels.empty()) {
        std::abort();
    }
    for (const LevelConfig& level : result.levels) {
        std::string error;
        if (!SolverBoard::Build(level, 5, error)) {
            std::abort();
        }
    }
    return 0;
}
