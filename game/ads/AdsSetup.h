#pragma once

#include "engine/sdk/StandInAdProfile.h"
#include "game/ads/AdSettings.h"

namespace engine {
class GameObject;
}

// Puts the ad layer on the game's persistent object: the stand-in providers on the profile, the
// ad screens, and the ad manager with its settings, the analytics wrappers as its analytics,
// the level-play check and the low-memory panel.
class AdsSetup {
public:
    static void Install(engine::GameObject& systems, const AdSettings& settings,
                        const engine::StandInAdProfile& profile);
};
