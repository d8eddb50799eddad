// The scene values from outside: any text gives values or messages, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/presentation/SceneSettingsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneSettingsLoader::LoadText(text, "scene.json");
    return 0;
}
