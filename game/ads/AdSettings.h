#pragma once

#include <string>

#include "engine/sdk/AdPosition.h"
#include "game/ads/AdIdsSo.h"

// The ad manager's settings from content/ad-ids.json: the two providers' id assets, the
// mediation SDK key, the native unit, the network's test units, the consent debug switches and
// where the custom banners stand.
struct AdSettings {
    AdIdsSo idsSoAdmob;
    AdIdsSo idsSoMax;
    std::string sdkId;
    std::string nativeAdId;
    bool testConsent = false;
    std::string testDeviceId;
    engine::AdPosition customBannerPos{engine::AdAnchor::Custom, 30, 300};
    engine::AdPosition mrecBannerPos{engine::AdAnchor::Custom, 30, 300};
    std::string testAppOpenId = "test-appopen";
    std::string testBannerId = "test-banner";
    std::string testInterstitialId = "test-interstitial";
    std::string testRewardedId = "test-rewarded";
    std::string testNativeId = "test-native";
};
