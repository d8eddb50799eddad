// The colour table from outside: any text gives a table or messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/board/ColorsConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ColorsConfigLoadResult result = ColorsConfigLoader::LoadText(text, "colors.json");
    // A refused table hands out no colour.
    if (!result.Ok() && !result.config.linkedColors.empty()) {
        std::abort();
    }
    return 0;
}
