/*
 * Answers consent questions from the shared profile and the stored preference.
 * RequestConsentInfoUpdate works out the status after a short delay, and until that has run no
 * form is available. LoadConsentForm hands out a form whose Show passes the question to the ad
 * screen; the player's answer goes to the preferences first, then to the status, then to the
 * caller.
 */
#include "engine/sdk/StandInConsentService.h"

#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdScreen.h"

namespace engine {

namespace {

// The form of the stand-in service: the ad screen asks the player, the answer is stored.
class StandInConsentForm : public ConsentForm {
public:
    explicit StandInConsentForm(std::function<void()> onAnswered)
        : onAnswered(std::move(onAnswered)) {}

    void Show(std::function<void(std::optional<std::string>)> onDismissed) override {
        if (!AdScreen::Current().Presenter()) {
            if (onDismissed) {
                onDismissed(std::string("Nothing can show the consent form."));
            }
            return;
        }
        // The callback is copied into the lambda instead of being reached through this, so an
        // answer still works if the form is released while the question is up.
        AdScreen::Current().ShowConsentForm(
            [answered = onAnswered, onDismissed = std::move(onDismissed)](bool accepted) {
                // Stored before the callbacks run, so one that asks PersonalisedAdsAllowed already
                // gets the new answer.
                Prefs::Current().SetInt(StandInConsentService::AnswerKey, accepted ? 1 : 0);
                answered();
                if (onDismissed) {
                    onDismissed(std::nullopt);
                }
            });
    }

private:
    std::function<void()> onAnswered;
};

constexpr float AnswerSeconds = 0.1f;

}  // namespace

StandInConsentService::StandInConsentService(std::shared_ptr<StandInAdProfile> profile)
    : profile(std::move(profile)) {}

void StandInConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& asked,
                                                     UpdateCallback onUpdated) {
    parameters = asked;
    Scheduler::Invoke(
        life.Watch(), AnswerSeconds,
        [this, onUpdated = std::move(onUpdated)] {
            updated = true;
            // The default of -1 means no answer yet. A stored 0 (declined) counts as answered, so
            // the status becomes Obtained even where consentRequired is set.
            const bool answered = Prefs::Current().GetInt(AnswerKey, -1) >= 0;
            const bool asksHere =
                profile->consentRequired || parameters.debugGeography == DebugGeography::EEA;
            status = answered ? ConsentStatus::Obtained
                              : (asksHere ? ConsentStatus::Required : ConsentStatus::NotRequired);
            if (onUpdated) {
                onUpdated(std::nullopt);
            }
        },
        TimeKind::Real);
}

bool StandInConsentService::PersonalisedAdsAllowed() const {
    // Obtained means answered, not accepted: after a decline the status is Obtained, but the
    // stored 0 fails the comparison with 1.
    return status == ConsentStatus::NotRequired ||
           (status == ConsentStatus::Obtained && Prefs::Current().GetInt(AnswerKey, -1) == 1);
}

bool StandInConsentService::IsConsentFormAvailable() const {
    return updated && profile->consentFormAvailable;
}

void StandInConsentService::LoadConsentForm(FormCallback onLoaded) {
    if (!onLoaded) {
        return;
    }
    if (!IsConsentFormAvailable()) {
        onLoaded(nullptr, std::string("No consent form is available."));
        return;
    }
    // The form can outlive this service, so its callback checks the watch before it touches
    // status.
    const LifeWatch alive = life.Watch();
    onLoaded(std::make_shared<StandInConsentForm>([this, alive] {
                 if (alive.Alive()) {
                     status = ConsentStatus::Obtained;
                 }
             }),
             std::nullopt);
}

}  // namespace engine
