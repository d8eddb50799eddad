/*
 * Hands a button's request to the ad manager and checks for an empty callback or a dead owner when
 * the answer arrives, not when the ad is asked for.
 */
#include "game/ads/screens/RewardedAdRequest.h"

#include "game/ads/AdManager.h"

void RewardedAdRequest::Show(const std::string& placement, engine::LifeWatch owner,
                             std::function<void(bool)> answered) {
    AdManager* ads = AdManager::Existing();
    if (ads == nullptr) {
        if (answered && owner.Alive()) {
            answered(false);
        }
        return;
    }
    ads->ShowRewardAd(placement, [owner, answered = std::move(answered)](bool earned) {
        if (answered && owner.Alive()) {
            answered(earned);
        }
    });
}
