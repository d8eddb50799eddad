/*
 * Connects the end of the remote reading to the ad manager and the connectivity probe.
 * HoldAdsUntilDone stops the manager from starting alone, and Done later starts it.
 */
#include "game/remote/RemoteSettingsHandOff.h"

#include "game/ads/AdManager.h"
#include "game/meta/InternetCheck.h"
#include "game/remote/RemoteConfigReader.h"

void RemoteSettingsHandOff::Awake() {
    done = RemoteConfigReader::OnRemoteConfigDone.Subscribe(Watch(), &RemoteSettingsHandOff::Done);
}

void RemoteSettingsHandOff::HoldAdsUntilDone() {
    if (AdManager* ads = AdManager::Existing()) {
        ads->SetStartsWithoutRemoteSettings(false);
    }
}

void RemoteSettingsHandOff::Done(const RemoteSettings* settings) {
    AdManager* ads = AdManager::Existing();
    // With null settings the probe and the manager keep the values they had.
    if (settings != nullptr) {
        InternetCheck::CheckInternet = settings->checkInternet;
        if (ads != nullptr) {
            ads->SetRemoteSwitches(settings->appOpenByRemote, settings->bannerByRemote,
                                   settings->interByRemote);
            ads->newUserInterDelay = settings->newUserInterDelay;
            ads->interGap = settings->interGap;
            ads->interGap2 = settings->interGap2;
        }
    }
    // Comes after the switches and pauses are set, so the manager starts with them in place.
    if (ads != nullptr) {
        ads->SetSdkData();
    }
}
