#pragma once

#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/sdk/ConsentService.h"
#include "engine/sdk/StandInAdProfile.h"

namespace engine {

// The consent service as a stand-in: the player's answer is kept in the preference store under
// AnswerKey (1 accepted, 0 declined), so a player who answered is not asked again.
class StandInConsentService : public ConsentService {
public:
    static constexpr const char* AnswerKey = "ConsentAnswer";

    explicit StandInConsentService(std::shared_ptr<StandInAdProfile> profile);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  UpdateCallback onUpdated) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(FormCallback onLoaded) override;
    ConsentStatus GetConsentStatus() const override { return status; }
    bool PersonalisedAdsAllowed() const override;

    const ConsentRequestParameters& LastParameters() const { return parameters; }

private:
    std::shared_ptr<StandInAdProfile> profile;
    ConsentRequestParameters parameters;
    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;
    LifeToken life;
};

}  // namespace engine
