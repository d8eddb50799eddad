#pragma once

#include "game/audio/SoundEffect.h"

// Sound and vibration for what happens on the board; each does nothing while its manager is
// missing.
class BoardFeedback {
public:
    static void Play(SoundEffect effect);
    static void HapticsMini();
    static void HapticsMedium();
};
