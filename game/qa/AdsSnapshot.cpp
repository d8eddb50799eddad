#include "game/qa/AdsSnapshot.h"

#include "engine/core/Runtime.h"
#include "engine/sdk/AdScreen.h"
#include "game/ads/AdManager.h"
#include "game/ads/StandInAds.h"

using nlohmann::json;

namespace {

// Any provider other than Max is written as "Admob", so a further enum value would need a case of
// its own here.
const char* Name(AdProvider provider) {
    return provider == AdProvider::Max ? "Max" : "Admob";
}

const char* Name(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::AppOpen:
            return "AppOpen";
        case engine::AdFormat::Interstitial:
            return "Interstitial";
        case engine::AdFormat::Rewarded:
            return "Rewarded";
        case engine::AdFormat::Banner:
            return "Banner";
        case engine::AdFormat::MediumRectangle:
            return "MediumRectangle";
        case engine::AdFormat::Native:
            return "Native";
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new format is added and not handled.
    return "Unknown";
}

json Format(bool loaded, AdProvider provider) {
    return json{{"loaded", loaded}, {"provider", Name(provider)}};
}

// An empty slot becomes JSON null, so its key stays in the snapshot and the shape does not change.
json Banner(const std::optional<engine::BannerContent>& banner) {
    if (!banner) {
        return nullptr;
    }
    return json{{"unit", banner->unitId}, {"network", banner->network}};
}

json Screen() {
    engine::AdScreen& screen = engine::AdScreen::Current();
    // Stays null while there is no full-screen session. When there is one, "open" is still given
    // separately, because holding a session does not by itself mean the ad is open.
    json fullScreen = nullptr;
    if (auto session = screen.FullScreen()) {
        fullScreen = json{{"format", Name(session->Content().format)},
                          {"unit", session->Content().unitId},
                          {"network", session->Content().network},
                          {"open", session->IsOpen()},
                          {"earned", session->Earned()}};
    }
    return json{{"fullScreen", fullScreen},
                {"topBanner", Banner(screen.Banner(engine::BannerSlot::Top))},
                {"bottomBanner", Banner(screen.Banner(engine::BannerSlot::Bottom))},
                {"customBanner", Banner(screen.Banner(engine::BannerSlot::Custom))},
                {"consentForm", screen.ConsentFormShown()}};
}

// The loads the stand-in providers were asked for, and how many of them might suit the ad to
// the player.
json Requests() {
    const StandInAds* ads = engine::Runtime::Current().services().Find<StandInAds>();
    // Both providers are needed for the counts, so the whole part is null if either is missing.
    if (!ads || !ads->direct || !ads->mediation) {
        return nullptr;
    }
    int personalised = 0;
    // Goes over pointers so that neither request list is copied. The personalised count covers
    // both providers together: three of four Admob requests and one of two Max requests give 4,
    // beside the totals 4 and 2.
    for (const auto* requests : {&ads->direct->Requests(), &ads->mediation->Requests()}) {
        for (const engine::StandInRequest& request : *requests) {
            personalised += request.personalised ? 1 : 0;
        }
    }
    return json{{"Admob", ads->direct->Requests().size()},
                {"Max", ads->mediation->Requests().size()},
                {"personalised", personalised}};
}

}  // namespace

json AdsSnapshot::Take() {
    const AdManager* ads = AdManager::Existing();
    // The runtime is tested as well as the manager because Requests asks the current runtime for
    // its services.
    if (!ads || !engine::Runtime::Exists()) {
        return nullptr;
    }
    // Each inner pair of a name and a value makes the JSON library build an object, also for the
    // nested lists such as "sdkReady". A list whose entries were not all such pairs would turn
    // into an array.
    return json{{"started", ads->IsStarted()},
                {"gateOpen", ads->IsGateOpen()},
                {"sdkReady", {{"Admob", ads->IsSdkInitAdmob()}, {"Max", ads->IsSdkInitMax()}}},
                {"appOpen", Format(ads->IsAppOpenLoaded(), ads->AppOpenProvider())},
                {"interstitial", Format(ads->IsInterLoaded(), ads->InterProvider())},
                {"rewarded", Format(ads->IsVideoLoaded(), ads->RewardProvider())},
                {"topBanner", Format(ads->IsTopBannerLoaded(), ads->TopBanProvider())},
                {"bottomBanner", Format(ads->IsBtmBannerLoaded(), ads->BtmBanProvider())},
                {"customBanner", Format(ads->IsCustBannerLoaded(), ads->CustBanProvider())},
                {"native", {{"loaded", ads->IsNativeLoaded()}, {"retry", ads->NativeRetry()}}},
                {"interGapEnd", ads->InterGapEnd()},
                {"interGapEnd2", ads->InterGapEnd2()},
                {"isFirstTime", ads->IsFirstTime()},
                {"interSeen", ads->InterSeen()},
                {"ramSize", ads->RamSize()},
                {"requestable", ads->AdsRequestable()},
                {"personalised", ads->PersonalisedAds()},
                {"requests", Requests()},
                {"onScreen", Screen()}};
}
