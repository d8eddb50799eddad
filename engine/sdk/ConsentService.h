#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentRequestParameters.h"
#include "engine/sdk/ConsentStatus.h"

namespace engine {

// The user-consent service: it learns whether this user must be asked, and offers the form that
// asks. Callbacks arrive on the main thread.
class ConsentService {
public:
    using UpdateCallback = std::function<void(std::optional<std::string> error)>;
    // Exactly one of form and error is set.
    using FormCallback =
        std::function<void(std::shared_ptr<ConsentForm> form, std::optional<std::string> error)>;

    virtual ~ConsentService() = default;

    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          UpdateCallback onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(FormCallback onLoaded) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Whether the ads may use this device's data to suit the player: where no law asks, or once
    // the player accepted. False while unknown, after a decline and after an error.
    virtual bool PersonalisedAdsAllowed() const = 0;
};

}  // namespace engine
