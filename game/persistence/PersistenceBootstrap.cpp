/*
 * Brings storage up in a fixed order: settings, encryption key and IV, preference store, then
 * seeding. Seeding comes last because it encrypts the chest slot times and writes through the
 * installed store. The returned state reflects the settings and the store only; incomplete seeding
 * is logged and does not change it.
 */
#include "game/persistence/PersistenceBootstrap.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/PlayerPrefsManager.h"

using engine::Log;

PersistenceState PersistenceBootstrap::Open(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& settingsFile) {
    std::string problem;
    std::optional<GameSettings> settings = GameSettings::Load(settingsFile, &problem);
    if (!settings) {
        Log::Error(problem + "; the game cannot start without its encryption settings");
        return PersistenceState::Failed;
    }
    return Open(dataFolder, *settings);
}

PersistenceState PersistenceBootstrap::Open(const std::filesystem::path& dataFolder,
                                            const GameSettings& settings) {
    AdvancedEncryptor::Configure(settings.EncryptionKey(), settings.EncryptionIv());

    std::filesystem::path folder = dataFolder;
    if (folder.empty()) {
        std::optional<std::filesystem::path> platformFolder =
            engine::SqlitePrefsStore::DefaultFolder();
        // When the platform offers no folder either, the path stays empty, which skips opening a
        // file and leads to the memory store below.
        folder = platformFolder.value_or(std::filesystem::path());
    }
    std::unique_ptr<engine::SqlitePrefsStore> store =
        folder.empty() ? nullptr : engine::SqlitePrefsStore::OpenInFolder(folder);
    PersistenceState state = PersistenceState::Ready;
    if (store) {
        Log::Info("Preference store " + store->Path().string() + " is open");
        // A read-only store is still installed, so saved progress can be read even though new
        // progress is not kept.
        if (store->IsReadOnly()) {
            state = PersistenceState::Unsaved;
        }
        // The path and the read-only flag are read before this, since the move leaves store null.
        engine::Prefs::Install(std::move(store));
    } else {
        Log::Error("No preference store could be opened in " + folder.string() +
                   "; progress made now will not be kept");
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        state = PersistenceState::Unsaved;
    }
    if (!PlayerPrefsManager::InitializePrefs()) {
        Log::Error("The player's progress could not be fully seeded");
    }
    return state;
}
