#include "game/board/BoardFeedback.h"

#include "game/audio/AudioManager.h"
#include "game/haptics/HapticsManager.h"

void BoardFeedback::Play(SoundEffect effect) {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(effect);
    }
}

void BoardFeedback::HapticsMini() {
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->DoHaptics_Mini();
    }
}

void BoardFeedback::HapticsMedium() {
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->DoHaptics_Medium();
    }
}
