#pragma once

#include <memory>

#include "engine/core/LifeToken.h"
#include "engine/sdk/DirectAdNetwork.h"
#include "engine/sdk/StandInAdProfile.h"
#include "engine/sdk/StandInRequest.h"

namespace engine {

// The directly used ad network as a stand-in: answers after the profile's latencies (real time,
// so a stopped game clock does not stall it), fills by the profile, shows on the ad screen.
class StandInDirectNetwork : public DirectAdNetwork {
public:
    explicit StandInDirectNetwork(std::shared_ptr<StandInAdProfile> profile);

    void Initialize(InitCallback onInitialized) override;
    void LoadFullScreenAd(AdFormat format, const std::string& unitId, ScreenOrientation orientation,
                          FullScreenLoadCallback onLoaded) override;
    std::shared_ptr<DirectBannerView> CreateBannerView(const std::string& unitId, BannerSize size,
                                                       AdPosition position) override;
    void LoadNativeAd(const std::string& unitId, NativeLoadCallback onLoaded) override;
    void OpenAdInspector() override;
    void SetPersonalisedAds(bool allowed) override { personalised = allowed; }

    int InspectorOpened() const { return inspectorOpened; }
    bool Personalised() const { return personalised; }
    // Every load asked for, banners and native ads too, oldest first.
    const std::vector<StandInRequest>& Requests() const { return requests; }
    void Record(AdFormat format, const std::string& unitId);

private:
    std::shared_ptr<StandInAdProfile> profile;
    int inspectorOpened = 0;
    bool personalised = false;
    std::vector<StandInRequest> requests;
    LifeToken life;
};

}  // namespace engine
