#pragma once

#include <filesystem>

#include "game/persistence/PersistenceState.h"

class GameSettings;

// Starts persistence for the game: loads the encryption settings, opens the preference store
// in the data folder (recovering a damaged one), installs it and seeds the player's progress.
// Every step is logged.
class PersistenceBootstrap {
public:
    // An empty dataFolder means the platform's folder for the game.
    static PersistenceState Open(const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& settingsFile);
    // With settings already loaded and checked.
    static PersistenceState Open(const std::filesystem::path& dataFolder,
                                 const GameSettings& settings);
};
