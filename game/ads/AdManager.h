#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TimerHandle.h"
#include "engine/platform/ScreenOrientation.h"
#include "engine/sdk/ConsentService.h"
#include "engine/sdk/DirectAdNetwork.h"
#include "engine/sdk/MediationPlatform.h"
#include "game/ads/AdAnalytics.h"
#include "game/ads/AdIdsSo.h"
#include "game/ads/AdProvider.h"
#include "game/ads/AdSettings.h"
#include "game/ads/GatedRequest.h"
#include "game/ads/RequestGate.h"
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
    // Every ad event with its placement, for the events file: a name and its arguments.
    static engine::Event<const std::string&, const nlohmann::json&> OnAdEvent;

    // Long retry delays, seconds.
    static constexpr float appOpenLongD = 45.0f;
    static constexpr float topBanLongD = 45.0f;
    static constexpr float btmBanLongD = 45.0f;
    static constexpr float custBanLongD = 45.0f;
    static constexpr float interLongD = 30.0f;
    static constexpr float videoLongD = 45.0f;
    // A full-screen show that has not opened after this many real seconds calls back false.
    static constexpr float ShowTimeoutSeconds = 5.0f;
    static constexpr float DefaultLowMemoryMb = 250.0f;

    // Set before SetSdkData: the providers, the settings of content/ad-ids.json, and where
    // revenue and ad events are reported.
    void SetProviders(std::shared_ptr<engine::DirectAdNetwork> direct,
                      std::shared_ptr<engine::MediationPlatform> mediation,
                      std::shared_ptr<engine::ConsentService> consent);
    void SetSettings(const AdSettings& settings);
    void SetAnalytics(std::shared_ptr<AdAnalytics> sink) { analytics = std::move(sink); }
    // True while a level is being played: no ad of the manager's own (app open) shows then.
    void SetLevelPlayCheck(std::function<bool()> check) { levelInPlay = std::move(check); }
    // Free memory in bytes; /proc/meminfo unless a test sets another reader.
    void SetMemoryReader(std::function<std::optional<std::uint64_t>()> reader) {
        memoryReader = std::move(reader);
    }
    // Shown on low memory; its Quit button calls QuitApp.
    void SetLowMemoryPanel(std::function<void()> show) { lowMemoryPanel = std::move(show); }

    // Starts the providers once the remote settings are applied (or given up on); no ad is
    // requested before.
    void SetSdkData();
    // Until remote settings are read in the game, the manager starts itself on its first frame
    // with the values it has.
    void SetStartsWithoutRemoteSettings(bool value) { startsItself = value; }
    // Before the first frame: whether the request gate may wait on a worker thread.
    void SetWorkerThreads(engine::WorkerThreads threads);

    // Full-screen ads. The placement names are labels for the events file and analytics. Every
    // request is answered exactly once: true when an interstitial was shown and closed, or when
    // a rewarded ad earned its reward; false otherwise, also when a show has not opened within
    // ShowTimeoutSeconds.
    void ShowInterstitial(const std::string& customEvent, AdCallback callback);
    void ShowInterstitial2(const std::string& customEvent, AdCallback callback);
    void ShowInterForce(const std::string& customEvent, AdCallback callback);
    void ShowRewardAd(const std::string& adPath, AdCallback callback);
    void ShowAppOpen();
    bool ReadyInter1() const;
    bool ReadyInter2() const;
    // A rewarded ad is ready and rewarded ads are in use.
    bool IsVideoLoaded() const;

    void LoadAppOpen();
    void LoadInterAd();
    void LoadRewardedAd();
    void CreateAppOpen();
    void CreateInterAds();
    void CreateRewardedAds();
    void DestroyAppOpen();
    void DestroyInter();
    void DestroyRewarded();

    // Banners and the native ad.
    void CreateTopBannerView();
    void LoadTopBanner();
    void ShowTopBannar();
    void HideTopBannar();
    void DestroyTopBannerAd();
    void CreateBtmBannerView();
    void LoadBtmBanner();
    void ShowBtmBannar();
    void HideBtmBannar();
    void DestroyBtmBannerAd();
    void CreateCustBannerView();
    void LoadCustBanner();
    void ShowCustBannar(const std::string& path);
    void HideCustBannar();
    void DestroyCustBannerAd();
    void CreateNativeAd();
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
    void DoDebug(std::string_view text) const;

    std::string AppOpenIdAdmob() const;
    std::string AppOpenIdMax() const;
    std::string InterIdAdmob() const;
    std::string InterIdMax() const;
    std::string VideoAdIdAdmob() const;
    std::string VideoAdIdMax() const;
    std::string TopBanIdAdmob() const;
    std::string TopBanIdMax() const;
    std::string BtmBanIdAdmob() const;
    std::string BtmBanIdMax() const;
    std::string CustomBanIdAdmob() const;
    std::string CustomBanIdMax() const;
    std::string NativeUnitId() const;

    // Read-only views for the snapshot, the test panel and tests.
    bool IsSdkInitAdmob() const { return isSdkInitAdmob; }
    bool IsSdkInitMax() const { return isSdkInitMax; }
    bool IsFirstTime() const { return isFirstTime; }
    bool InterGapEnd() const { return interGapEnd; }
    bool InterGapEnd2() const { return interGapEnd2; }
    int InterSeen() const { return interSeen; }
    int RamSize() const { return ramSize; }
    float FullScrnAdClosed() const { return fullScrnAdClosed; }
    bool IsInterLoaded() const;
    bool IsAppOpenLoaded() const;
    bool IsTopBannerLoaded() const { return top.loaded; }
    bool IsBtmBannerLoaded() const { return bottom.loaded; }
    bool IsCustBannerLoaded() const { return custBanLoaded; }
    bool IsNativeLoaded() const { return nativeAd != nullptr; }
    AdProvider InterProvider() const { return interProvider; }
    AdProvider RewardProvider() const { return rewardProvider; }
    AdProvider AppOpenProvider() const { return appOpenProvider; }
    AdProvider TopBanProvider() const { return top.provider; }
    AdProvider BtmBanProvider() const { return bottom.provider; }
    AdProvider CustBanProvider() const { return custBanProvider; }
    int InterIdIndexAdmob() const { return interIdIndexAdmob; }
    int InterIdIndexMax() const { return interIdIndexMax; }
    int VideoIdIndexAdmob() const { return videoIdIndexAdmob; }
    int VideoIdIndexMax() const { return videoIdIndexMax; }
    int AppOpenIndexAdmob() const { return appOpenIndexAdmob; }
    int AppOpenIndexMax() const { return appOpenIndexMax; }
    int NativeRetry() const { return nativeRetry; }
    bool IsGateOpen() const { return gate && gate->IsOpen(); }
    bool WaitsForInterstitial() const { return static_cast<bool>(InterCallback); }
    bool WaitsForReward() const { return static_cast<bool>(rewardCallback); }
    bool IsStarted() const { return sdkDataSet; }
    // Ads are asked for only once the consent flow has settled: answered, not needed, or failed.
    bool AdsRequestable() const { return adsRequestable; }
    bool PersonalisedAds() const { return personalisedAds; }

    // The remote ad switches, written into the manager and the direct network's settings alike;
    // SetSdkData then ORs those with the mediation's, so a switch the mediation keeps on stays on.
    void SetRemoteSwitches(bool appOpen, bool banner, bool inter);
    // Values the remote configuration writes before SetSdkData.
    bool appOpenByRemote = true;
    bool bannerByRemoteConfig = true;
    bool interByRemote = true;
    std::int32_t newUserInterDelay = 30;
    std::int32_t interGap = 30;
    std::int32_t interGap2 = 120;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class Slot { Top, Bottom };
    struct StripBanner {
        AdProvider provider = AdProvider::Admob;
        int indexAdmob = 0;
        int indexMax = 0;
        bool loaded = false;
        // Asked for by the game and not hidden since: only then is a loaded banner on screen.
        bool wanted = false;
        std::shared_ptr<engine::DirectBannerView> view;
        std::vector<engine::ScopedConnection> links;
        GatedRequest reqDis;
        engine::TimerHandle retry;
    };

    GatedRequest Post(std::function<void()> run);
    engine::TimerHandle Later(float seconds, void (AdManager::*step)());
    void Report(engine::Event<std::string>& channel, const std::string& text,
                const std::string& placement = "");
    void Emit(const std::string& name, nlohmann::json args);
    void Analytics(AdAnalytics::Event event, const std::string& providerLabel);
    void RewardNotReady(const std::string& error, const std::string& providerLabel);
    void Revenue(double amount, const std::string& currency, const std::string& unitId,
                 const std::string& formatTag, const std::string& providerLabel,
                 const std::string& adRevType, const std::string& adRevProvider);
    std::string DirectId(const std::vector<std::string>& ids, int index,
                         const std::string& testId) const;
    static std::string MaxId(const std::vector<std::string>& ids, int index);

    void InitSdk();
    void InitSdkMob();
    void StartConsentFlow();
    void OnConsentInfoUpdated(std::optional<std::string> error);
    void SettleConsent();
    bool HeldForConsent(void (AdManager::*creation)());
    void RestartGaps(float d);
    void KeepProgress();
    void ArmShowTimeout(bool rewarded, const std::string& placement);
    void OpenedFullScreen(bool rewarded);
    void ShowTimedOut(bool rewarded, const std::string& placement);
    bool InterRefused() const;
    bool InterReady() const;
    void CallInter(bool result);
    void CallReward(bool result);
    void ShowInter(const std::string& placement, AdCallback callback, bool gapsChecked,
                   bool secondGap);
    void PostInterShow(AdProvider provider, const std::string& placement, AdCallback callback);

    void LinkMediationInter();
    void LinkMediationRewarded();
    void LinkMediationAppOpen();
    void LinkMediationBanners();
    void OnInterAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                            std::optional<engine::AdError> error);
    void InterAdmobFailedToShow(const engine::AdError& error);
    void InterClosed(AdProvider provider);
    void OnVideoAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                            std::optional<engine::AdError> error);
    void RewardEnded(AdProvider provider, bool earned, bool shown);
    void OnAppOpenAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                              std::optional<engine::AdError> error);
    void AppOpenAdmobFailedToShow();

    void LoadStripBanner(Slot slot);
    void CreateStripBannerView(Slot slot);
    void ShowStripBanner(Slot slot);
    void HideStripBanner(Slot slot);
    void DestroyStripBanner(Slot slot);
    void StripBannerResult(Slot slot, AdProvider provider, bool loaded);
    StripBanner& Strip(Slot slot);
    void CustBannerResult(AdProvider provider, bool loaded);
    void OnNativeLoaded(std::shared_ptr<engine::DirectNativeAd> ad,
                        std::optional<engine::AdError> error);

    std::shared_ptr<engine::DirectAdNetwork> direct;
    std::shared_ptr<engine::MediationPlatform> mediation;
    std::shared_ptr<engine::ConsentService> consent;
    std::shared_ptr<AdAnalytics> analytics;
    std::function<bool()> levelInPlay;
    std::function<std::optional<std::uint64_t>()> memoryReader;
    std::function<void()> lowMemoryPanel;

    // common
    int ramSize = 2048;
    bool useTestAds = false;
    bool allowDebug = true;
    bool isFirstTime = true;
    std::unique_ptr<RequestGate> gate;
    double gateStartRealtime = 0.0;
    std::string sdkId;
    AdIdsSo idsSoMax;
    AdIdsSo idsSoAdmob;
    bool idsFound = false;
    AdSettings settings;
    bool isSdkInitAdmob = false;
    bool isSdkInitMax = false;
    GatedRequest sdkInitAdmob;
    GatedRequest sdkInitMax;
    bool sdkDataSet = false;
    bool startsItself = false;
    engine::TimerHandle firstTimeEnd;
    engine::TimerHandle initMob;
    engine::TimerHandle lowMemoryCheck;
    std::vector<engine::TimerHandle> creations;
    // consent
    std::shared_ptr<engine::ConsentForm> _consentForm;
    bool adsRequestable = false;
    bool personalisedAds = false;
    // Creations that came due before the consent flow settled, in the order they came.
    std::vector<void (AdManager::*)()> heldCreations;
    // app open
    engine::ScreenOrientation appOrientation = engine::ScreenOrientation::Portrait;
    bool useAppOpen = true;
    AdProvider appOpenProvider = AdProvider::Admob;
    int appOpenIndexAdmob = 0;
    int appOpenIndexMax = 0;
    std::shared_ptr<engine::DirectFullScreenAd> appOpenAd;
    std::vector<engine::ScopedConnection> appOpenLinks;
    GatedRequest appOpenReqDis;
    engine::TimerHandle appOpenRetry;
    engine::ScopedConnection foregroundLink;
    float fullScrnAdClosed = 0.0f;
    // interstitial
    AdProvider interProvider = AdProvider::Admob;
    bool useInter = true;
    int interIdIndexAdmob = 0;
    int interIdIndexMax = 0;
    std::shared_ptr<engine::DirectFullScreenAd> interAd;
    std::vector<engine::ScopedConnection> interLinks;
    bool interGapEnd = true;
    bool interGapEnd2 = true;
    AdCallback InterCallback;
    std::string interPlacement;
    int interSeen = 0;
    GatedRequest interReqDis;
    GatedRequest interShowDis;
    engine::TimerHandle interRetry;
    engine::TimerHandle interGapReset;
    engine::TimerHandle interGapReset2;
    engine::TimerHandle interShowTimeout;
    // rewarded
    AdProvider rewardProvider = AdProvider::Admob;
    bool useVideo = true;
    int videoIdIndexAdmob = 0;
    int videoIdIndexMax = 0;
    std::shared_ptr<engine::DirectFullScreenAd> rewardedAd;
    std::vector<engine::ScopedConnection> rewardedLinks;
    AdCallback rewardCallback;
    std::string rewardPlacement;
    bool rewardEarned = false;
    // The direct network's words for its last failed rewarded load: the no-ad reason.
    std::string directRewardError;
    GatedRequest videoReqDis;
    GatedRequest videoShowDis;
    engine::TimerHandle videoRetry;
    engine::TimerHandle rewardShowTimeout;
    // mediation event links, made once per format
    std::vector<engine::ScopedConnection> mediationLinks;
    bool interLinked = false;
    bool rewardedLinked = false;
    bool appOpenLinked = false;
    bool bannersLinked = false;
    // banners
    StripBanner top;
    StripBanner bottom;
    bool useTopBanner = true;
    bool useBtmBanner = true;
    AdProvider custBanProvider = AdProvider::Admob;
    bool useBigBanner = true;
    int custBanIndexAdmob = 0;
    int custBanIndexMax = 0;
    bool custBanLoaded = false;
    std::shared_ptr<engine::DirectBannerView> _custBannerView;
    std::vector<engine::ScopedConnection> custLinks;
    GatedRequest custBannerReqDis;
    engine::TimerHandle custRetry;
    // native
    std::shared_ptr<engine::DirectNativeAd> nativeAd;
    int nativeRetry = 0;
    engine::TimerHandle nativeRetryTimer;
};
