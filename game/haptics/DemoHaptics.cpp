/*
 * Connects test buttons to the vibration ticks and to a stored flag; the ticks do not consult that
 * flag.
 */
#include "game/haptics/DemoHaptics.h"

#include "game/haptics/HapticsManager.h"
#include "game/persistence/CustomPrefs.h"

// Existing() is used because Instance() would create a missing manager.
void DemoHaptics::UI_Short() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Short();
    }
}

void DemoHaptics::UI_Medium() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Medium();
    }
}

void DemoHaptics::UI_Heavy() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Heavy();
    }
}

void DemoHaptics::UI_HapticsOnOff() {
    // Any stored value but 1 counts as off.
    const bool on = CustomPrefs::GetInt(VibrationKey, 1) == 1;
    CustomPrefs::SetInt(VibrationKey, on ? 0 : 1);
}
