#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ads/AdProvider.h"
#include "game/flow/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The one object through which the game shows advertisements, from the directly used network
// (Admob) and the mediation platform (Max), with fallback between their unit ids, pacing of
// interstitials and a first-time window for new players. Every call and callback is on the main
// thread. The interface asks "if the ad manager exists" through Singleton's Existing().
class AdManager : public engine::Behaviour, public Singleton<AdManager> {
public:
    static constexpr std::string_view TypeName = "AdManager";
    using AdCallback = std::function<void(bool)>;

    // Status channels (the ad test panel listens): short texts naming format, provider and step.
    static engine::Event<std::string> appopenStatus;
    static engine::Event<std::string> TopBanStatus;
    static engine::Event<std::string> BtmBanStatus;
    static engine::Event<std::string> BigBanStatus;
    static engine::Event<std::string> InterStatus;
    static engine::Event<std::string> RewardStatus;
    static engine::Event<std::string> nativeStatus;

    // Starts the providers once the remote settings are applied (or given up on); no ad is
    // requested before.
    void SetSdkData();

    // Full-screen ads. The placement names are labels for the events file and analytics. The
    // callback receives true when an interstitial was shown and closed, or when a rewarded ad
    // earned its reward; some refusals do not call back at all (see docs/ads.md), but a show
    // that has not opened within ShowTimeoutSeconds calls back false.
    void ShowInterstitial(const std::string& customEvent, AdCallback callback);
    void ShowInterstitial2(const std::string& customEvent, AdCallback callback);
    void ShowInterForce(const std::string& customEvent, AdCallback callback);
    void ShowRewardAd(const std::string& adPath, AdCallback callback);
    void ShowAppOpen();
    bool ReadyInter1() const;
    bool ReadyInter2() const;
    // A rewarded ad is ready and rewarded ads are in use.
    bool IsVideoLoaded() const;

    // Banners and the native ad.
    void ShowTopBannar();
    void HideTopBannar();
    void ShowBtmBannar();
    void HideBtmBannar();
    void ShowCustBannar(const std::string& path);
    void HideCustBannar();
    // Fills the caller's image and headline with the held native ad, or hides both.
    void ShowNativeAd(engine::Image* image, engine::Text* headline);

    void ResetInterGap();
    void ResetInterGap2();
    void EndFirstTime();
    void MuteAudio();
    int GetDeviceRam();
    void CheckLowMemPanel();
    void QuitApp();
    void InspectAds();
    void DoDebug(const std::string& text) const;

    static constexpr float ShowTimeoutSeconds = 5.0f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};
