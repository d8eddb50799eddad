/*
 * Passes board sounds and vibrations on to their managers, looking the manager up on each call so
 * that no pointer to it is kept.
 */
#include "game/board/BoardFeedback.h"

#include "game/audio/AudioManager.h"
#include "game/haptics/HapticsManager.h"

void BoardFeedback::Play(SoundEffect effect) {
    if (AudioManager* audio = AudioManager::Existing()) {
        audio->PlaySound(effect);
    }
}

void BoardFeedback::HapticsMini() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Mini();
    }
}

void BoardFeedback::HapticsMedium() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Medium();
    }
}
