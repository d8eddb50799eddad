// The ad settings from outside: any text gives settings or messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/AdSettingsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto settings = AdSettingsLoader::LoadText(text, "ad-ids.json", errors);
    // Settings come with no message, messages with no settings.
    if (settings.has_value() == !errors.empty()) {
        std::abort();
    }
    if (settings && settings->sdkId.size() != AdSettingsLoader::SdkKeyLength) {
        std::abort();
    }
    return 0;
}
