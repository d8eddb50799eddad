// The shop's skin list from outside: any text gives skins or messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/meta/SkinCatalogLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SkinCatalogLoadResult result = SkinCatalogLoader::LoadText(text, "skins.json");
    // A refused list hands out no skin, and a sound one never lists a skin twice or a price
    // below zero.
    if (!result.Ok() && !result.cards.empty()) {
        std::abort();
    }
    bool seen[SkinTypeCount] = {};
    for (const SkinCardData& card : result.cards) {
        const auto index = static_cast<std::size_t>(card.skinType);
        if (index >= static_cast<std::size_t>(SkinTypeCount) || seen[index] || card.price < 0) {
            std::abort();
        }
        seen[index] = true;
    }
    return 0;
}
