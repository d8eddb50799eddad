/*
 * Declares a full-screen ad that can be shown once and reports what happens through the events it
 * inherits.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/sdk/DirectFullScreenAd.h"
#include "engine/sdk/StandInAdProfile.h"

namespace engine {

class FullScreenAdSession;

// A stand-in network's loaded full-screen ad: shown once, on the ad screen.
class StandInDirectAd : public DirectFullScreenAd {
public:
    StandInDirectAd(AdFormat format, std::string unitId, std::shared_ptr<StandInAdProfile> profile);

    AdFormat Format() const override { return format; }
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show(std::function<void()> rewardEarned = nullptr) override;
    void Destroy() override;

private:
    void Fail(int code, const std::string& reason);

    AdFormat format;
    std::string unitId;
    std::shared_ptr<StandInAdProfile> profile;
    // Null until Show gets as far as building one; kept so that Destroy can end a showing that is
    // still waiting or open.
    std::shared_ptr<FullScreenAdSession> session;
    bool shown = false;
    bool destroyed = false;
    LifeToken life;
};

}  // namespace engine
