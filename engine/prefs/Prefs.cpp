#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

namespace {

std::unique_ptr<PrefsStore>& Installed() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

PrefsStore& Prefs::Current() {
    std::unique_ptr<PrefsStore>& store = Installed();
    if (!store) {
        Log::Warning("No preference store installed; using a memory store that is not kept");
        store = std::make_unique<MemoryPrefsStore>();
    }
    return *store;
}

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    Installed() = std::move(store);
}

bool Prefs::IsInstalled() {
    return Installed() != nullptr;
}

}  // namespace engine
