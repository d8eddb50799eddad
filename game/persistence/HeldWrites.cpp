/*
 * Holds the current store's writes from construction to destruction, remembering whether this
 * object began the hold; a failed commit can only be logged.
 */
#include "game/persistence/HeldWrites.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

HeldWrites::HeldWrites() {
    engine::PrefsStore& store = engine::Prefs::Current();
    if (!store.IsHoldingWrites()) {
        opened = store.HoldWrites();
    }
}

HeldWrites::~HeldWrites() {
    if (opened && !engine::Prefs::Current().CommitHeldWrites()) {
        engine::Log::Error(
            "A purchase could not be stored; neither its price nor what it bought "
            "was kept");
    }
}
