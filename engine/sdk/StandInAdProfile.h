#pragma once

#include "engine/sdk/StandInProviderProfile.h"

namespace engine {

// How the stand-in ad providers and consent service behave in this run. Shared by the stand-ins,
// so a unit's fill can be changed while the game runs.
struct StandInAdProfile {
    StandInProviderProfile direct;
    StandInProviderProfile mediation;
    // The consent service: whether this user must be asked (a device in a region whose law asks
    // for consent), and whether it has a form.
    bool consentRequired = false;
    bool consentFormAvailable = true;
    // Real seconds until an interstitial's close button, and until a rewarded ad has played.
    float closeAfterSeconds = 3.0f;
    float watchSeconds = 5.0f;
};

}  // namespace engine
