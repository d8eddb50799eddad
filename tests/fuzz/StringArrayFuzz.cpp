// The text-array reader cuts stored text by lengths held in the stored header: any text, any
// header, must give an array or an empty one, never a read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/CustomPrefs.h"
#include "game/persistence/StoredValueError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Prefs::Current().SetString("k", text);
    try {
        std::vector<std::string> texts = CustomPrefs::GetStringArray("k", "default", 2);
        // Whatever reads back writes to a block that reads back the same.
        if (!texts.empty() && CustomPrefs::SetStringArray("copy", texts) &&
            CustomPrefs::GetStringArray("copy") != texts) {
            std::abort();
        }
    } catch (const StoredValueError&) {
        // The header is not Base64.
    }
    engine::Prefs::Install(nullptr);
    return 0;
}
