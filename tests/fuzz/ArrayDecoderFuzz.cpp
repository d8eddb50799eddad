// Stored array blocks come from a file anyone can edit: every decoder must survive any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/CustomPrefs.h"
#include "game/persistence/StoredValueError.h"

namespace {

template <typename Read>
void Survive(Read read) {
    try {
        read();
    } catch (const StoredValueError&) {
        // Not Base64: the one error the decoders raise.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Prefs::Current().SetString("k", text);

    Survive([] { CustomPrefs::GetIntArray("k"); });
    Survive([] { CustomPrefs::GetFloatArray("k"); });
    Survive([] { CustomPrefs::GetVector2Array("k"); });
    Survive([] { CustomPrefs::GetVector3Array("k"); });
    Survive([] { CustomPrefs::GetQuaternionArray("k", engine::Quaternion(1, 0, 0, 0), 3); });
    Survive([] { CustomPrefs::GetColorArray("k"); });
    Survive([] { CustomPrefs::GetVector3("k"); });
    Survive([] { CustomPrefs::GetColor("k"); });
    Survive([] { CustomPrefs::ShowArrayType("k"); });
    Survive([] {
        // What decodes as booleans writes back to the same block.
        std::vector<bool> bools = CustomPrefs::GetBoolArray("k");
        if (!bools.empty()) {
            CustomPrefs::SetBoolArray("copy", bools);
            if (CustomPrefs::GetBoolArray("copy") != bools) {
                std::abort();
            }
        }
    });
    Survive([] {
        std::vector<std::int32_t> ints = CustomPrefs::GetIntArray("k");
        if (!ints.empty()) {
            CustomPrefs::SetIntArray("copy", ints);
            if (CustomPrefs::GetString("copy") != CustomPrefs::GetString("k")) {
                std::abort();
            }
        }
    });

    // Strict Base64: whatever decodes encodes back to the very same text.
    if (auto bytes = engine::Base64::Decode(text)) {
        if (engine::Base64::Encode(*bytes) != text) {
            std::abort();
        }
    }
    engine::Prefs::Install(nullptr);
    return 0;
}
