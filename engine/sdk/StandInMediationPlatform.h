/*
 * Declares a mediation platform driven by a shared profile, along with the state its delayed
 * answers work on. Calls change the per-unit state at once, while results arrive later through the
 * events of each format, so listeners should be attached to Events before loading. The plain
 * getters expose what was set and asked for.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/sdk/BannerContent.h"
#include "engine/sdk/FullScreenAdSession.h"
#include "engine/sdk/MediationPlatform.h"
#include "engine/sdk/StandInAdProfile.h"
#include "engine/sdk/StandInRequest.h"

namespace engine {

// The mediation platform as a stand-in: answers after the profile's latencies (real time), fills
// by the profile, shows full-screen ads and banners on the ad screen.
class StandInMediationPlatform : public MediationPlatform {
public:
    explicit StandInMediationPlatform(std::shared_ptr<StandInAdProfile> profile);

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk(std::function<void()> onInitialized) override;
    void SetMuted(bool value) override { muted = value; }
    // Goes into the record of each later load; it does not affect whether the load fills.
    void SetPersonalisedAds(bool allowed) override { personalised = allowed; }

    void LoadAd(AdFormat format, const std::string& unitId) override;
    bool IsAdReady(AdFormat format, const std::string& unitId) const override;
    void ShowAd(AdFormat format, const std::string& unitId) override;

    void CreateBanner(const std::string& unitId, AdAnchor anchor) override;
    void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
    void SetBannerWidth(const std::string& unitId, float width) override;
    void LoadBanner(const std::string& unitId) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    void CreateMRec(const std::string& unitId, AdPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;

    MediationAdEvents& Events(AdFormat format) override;

    const std::string& SdkKey() const { return sdkKey; }
    bool Muted() const { return muted; }
    bool Personalised() const { return personalised; }
    // Every load asked for, oldest first.
    const std::vector<StandInRequest>& Requests() const { return requests; }

private:
    // What one banner or medium rectangle unit looks like and how far it has got. loaded and shown
    // are set independently, in either order.
    struct BannerState {
        BannerContent content;
        bool loaded = false;
        bool shown = false;
        // What AdScreen was last told, compared in RefreshBanner to skip repeated calls.
        bool onScreen = false;
    };

    void LoadBannerOf(AdFormat format, const std::string& unitId);
    void RefreshBanner(BannerState& banner);
    std::map<std::string, BannerState>& BannersOf(AdFormat format);
    void Later(std::function<void()> fn);

    // Must not be null, as it is used without a check. It is shared, so changes made by other
    // holders take effect here.
    std::shared_ptr<StandInAdProfile> profile;
    std::string sdkKey;
    bool muted = false;
    bool personalised = false;
    // Indexed by the numeric value of AdFormat without a range check, so a format valued 6 or more
    // needs a larger array.
    std::array<MediationAdEvents, 6> events;
    // Full-screen ads that filled and have not been used up by ShowAd.
    std::set<std::pair<AdFormat, std::string>> ready;
    std::map<std::string, BannerState> banners;
    std::map<std::string, BannerState> mrecs;
    // The latest full-screen session; the next successful ShowAd replaces it.
    std::shared_ptr<FullScreenAdSession> session;
    std::vector<StandInRequest> requests;
    // Declared last, so it is destroyed first, while the members the callbacks use still exist.
    LifeToken life;
};

}  // namespace engine
