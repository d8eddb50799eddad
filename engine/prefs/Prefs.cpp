/*
 * Finds the preference store in use: the runtime's if it has one, otherwise the process's.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

Prefs& Prefs::ProcessSlot() {
    static Prefs process;
    return process;
}

Prefs& Prefs::Slot() {
    return Runtime::Exists() ? Runtime::Current().services().Get<Prefs>() : ProcessSlot();
}

PrefsStore* Prefs::Installed() {
    if (Runtime::Exists()) {
        // A runtime without a store of its own falls through to the process's store.
        if (Prefs* slot = Runtime::Current().services().Find<Prefs>(); slot && slot->store) {
            return slot->store.get();
        }
    }
    return ProcessSlot().store.get();
}

PrefsStore& Prefs::Current() {
    if (PrefsStore* store = Installed()) {
        return *store;
    }
    Log::Warning("No preference store installed; using a memory store that is not kept");
    // The fallback goes into the slot Install would use, so inside a runtime it goes away with
    // that runtime.
    Prefs& slot = Slot();
    slot.store = std::make_unique<MemoryPrefsStore>();
    return *slot.store;
}

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    // Installing null empties this slot; inside a runtime the process's store may then show
    // through.
    Slot().store = std::move(store);
}

bool Prefs::IsInstalled() {
    return Installed() != nullptr;
}

}  // namespace engine
