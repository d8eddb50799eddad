/*
 * Passes ad reports on to the two analytics managers and keeps no state of its own. The manager is
 * looked up on every call rather than stored, so one that appears or goes away between two reports
 * is handled without any set-up order.
 */
#include "game/analytics/AdAnalyticsWrappers.h"

#include "game/analytics/FireManager.h"
#include "game/analytics/GaManager.h"

void AdAnalyticsWrappers::RevenuePaidEvent(double amount, const std::string& currency,
                                           const std::string& adUnitId,
                                           const std::string& formatTag,
                                           const std::string& providerLabel) {
    if (FireManager* fire = FireManager::Existing()) {
        fire->RevenuePaidEvent(amount, currency, adUnitId, formatTag, providerLabel);
    }
}

void AdAnalyticsWrappers::AdRev(const std::string& adType, const std::string& provider,
                                double value) {
    if (GaManager* ga = GaManager::Existing()) {
        // Narrowed to float, which keeps about seven significant digits; RevenuePaidEvent passes
        // its amount on as a double.
        ga->AdRev(adType, provider, static_cast<float>(value));
    }
}

void AdAnalyticsWrappers::AdEvent(Event event, const std::string& providerLabel) {
    GaManager* ga = GaManager::Existing();
    if (ga == nullptr) {
        return;
    }
    // There is no default case, so a compiler can warn when a new Event value is not handled; at
    // run time such a value sends nothing.
    switch (event) {
        case Event::AdShow_Banner:
            ga->AdShow_Banner(providerLabel);
            break;
        case Event::AdShow_CustBanner:
            ga->AdShow_CustBanner(providerLabel);
            break;
        case Event::AdShow_AppOpen:
            ga->AdShow_AppOpen(providerLabel);
            break;
        case Event::AdShow_Native:
            ga->AdShow_Native(providerLabel);
            break;
        case Event::Ad_VideoTimerStart:
            ga->Ad_VideoTimerStart(providerLabel);
            break;
        // Pause and resume carry no provider, so the label given here is ignored.
        case Event::Ad_VideoTimerPause:
            ga->Ad_VideoTimerPause();
            break;
        case Event::Ad_VideoTimerResume:
            ga->Ad_VideoTimerResume();
            break;
        case Event::AdShow_Reward_WithTime:
            ga->AdShow_Reward_WithTime(providerLabel);
            break;
        case Event::Ad_RewardReceived:
            ga->Ad_RewardReceived(providerLabel);
            break;
        // Sent as a plain design event, also without the label.
        case Event::LowMemory:
            ga->DesignEvent("LowMemory");
            break;
    }
}

// Kept apart from AdEvent because it carries an error text as well as the label.
void AdAnalyticsWrappers::AdFailed_Reward(const std::string& error,
                                          const std::string& providerLabel) {
    if (GaManager* ga = GaManager::Existing()) {
        ga->AdFailed_Reward(error, providerLabel);
    }
}
