// The chest table from outside: any text gives a table or messages, never a crash, and a table
// that loads keeps to its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/meta/ChestConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ChestConfigLoadResult result = ChestConfigLoader::LoadText(text, "chests.json");
    for (int k = 0; k < ChestTypeCount; ++k) {
        const auto type = static_cast<ChestType>(k);
        const float duration = result.config.GetChestDuration(type);
        if (!(duration >= 0.0f && duration <= ChestConfigLoader::MaxUnlockSeconds)) {
            std::abort();
        }
        for (const ChestReward& line : result.config.GetRewards(type)) {
            if (!result.Ok() || line.lowerRange < 0 || line.upperRange < line.lowerRange ||
                line.upperRange > ChestConfigLoader::MaxAmount || !(line.probability >= 0.0f) ||
                line.probability > 1.0f) {
                std::abort();
            }
        }
    }
    return 0;
}
