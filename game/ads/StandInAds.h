#pragma once

#include <memory>

#include "engine/sdk/StandInAdProfile.h"
#include "engine/sdk/StandInConsentService.h"
#include "engine/sdk/StandInDirectNetwork.h"
#include "engine/sdk/StandInMediationPlatform.h"

// The stand-in providers of this run and the profile they share, kept on the runtime so QA
// commands can change a unit's fill while the game runs.
struct StandInAds {
    std::shared_ptr<engine::StandInAdProfile> profile;
    std::shared_ptr<engine::StandInDirectNetwork> direct;
    std::shared_ptr<engine::StandInMediationPlatform> mediation;
    std::shared_ptr<engine::StandInConsentService> consent;
};
