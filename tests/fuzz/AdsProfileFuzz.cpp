// The stand-in ad profile from outside: any text gives a profile or messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/AdsProfileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto profile = AdsProfileLoader::LoadText(text, "ads-profile.json", errors);
    if (profile.has_value() == !errors.empty()) {
        std::abort();
    }
    // An accepted profile keeps every chance and latency in its range.
    if (profile) {
        for (const engine::StandInProviderProfile* provider :
             {&profile->direct, &profile->mediation}) {
            for (const auto& [id, unit] : provider->units) {
                if (!(unit.fill >= 0.0f && unit.fill <= 1.0f) ||
                    !(unit.latencySeconds >= 0.0f && unit.latencySeconds <= 600.0f)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
