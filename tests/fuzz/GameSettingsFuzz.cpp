// The game's settings from outside: any text gives settings or messages, never a crash, and
// what the checker finds agrees with what the game refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    unsetenv("COASTER_ENCRYPTION_KEY");
    unsetenv("COASTER_ENCRYPTION_IV");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    bool loaded = GameSettings::LoadText(text, "settings.json", &problem).has_value();
    std::vector<std::string> faults = GameSettings::CheckText(text, "settings.json");
    // A refusal says why; the checker may find more (unknown fields) but never passes what the
    // game refuses.
    if (loaded != problem.empty() || (!loaded && faults.empty())) {
        std::abort();
    }
    return 0;
}
