#pragma once

#include <filesystem>

#include "game/persistence/PersistenceState.h"

// Starts persistence for the game: loads the encryption settings, opens the preference store
// in the data folder (recovering a damaged one), installs it and seeds the player's progress.
// Every step is logged.
class PersistenceBootstrap {
public:
    // An empty dataFolder means the platform's folder for the game. The settings come from the
    // content folder ContentPaths finds.
    static PersistenceState Open(const std::filesystem::path& dataFolder);
    static PersistenceState Open(const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& settingsFile);
};
