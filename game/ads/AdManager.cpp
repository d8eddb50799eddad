/*
 * Loads, shows and retries ads from two networks, a direct one and a mediation platform, and tells
 * the game how each show ended. SetProviders and SetSettings must come before SetSdkData, which
 * fixes the switches and starts both networks and the consent flow; creation steps that come due
 * before consent is settled are held and run by SettleConsent. Network requests mostly pass
 * through a RequestGate that Update drives, and each format remembers which network loaded last,
 * so showing asks that one alone. A failed load moves an index along that network's id list until
 * the other network, or a long wait, takes over. The interstitial gaps and the time of the last
 * full-screen ad are shared state that keeps the formats from crowding each other.
 */
#include "game/ads/AdManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceMemory.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/NativeImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "game/flow/GameManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/ToastOverlay.h"

using engine::AdFormat;
using nlohmann::json;

// These channels are static, so listeners can subscribe without holding an instance. Report raises
// the first six along with a general status event; nativeStatus is raised directly by the native
// code and carries no such event.
engine::Event<std::string> AdManager::appopenStatus;
engine::Event<std::string> AdManager::TopBanStatus;
engine::Event<std::string> AdManager::BtmBanStatus;
engine::Event<std::string> AdManager::BigBanStatus;
engine::Event<std::string> AdManager::InterStatus;
engine::Event<std::string> AdManager::RewardStatus;
engine::Event<std::string> AdManager::nativeStatus;
engine::Event<const std::string&, const json&> AdManager::OnAdEvent;

namespace {

constexpr const char* FirstTimePlayKey = "FirstTimePlay";
constexpr const char* LowMemoryShowKey = "LowMemoryShow";
constexpr const char* LowMemoryKey = "low memory";
// These two are taken off the interstitial gaps when a show is posted, so the wait is slightly
// shorter after a mediation ad than the configured length, and half a second shorter after a
// direct one.
constexpr float MediationD = 0.1f;
constexpr float DirectD = 0.5f;
constexpr float LowMemoryEvery = 5.0f;
constexpr float AppOpenQuietSeconds = 3.0f;
constexpr std::uint64_t BytesPerMb = 1048576;

// Label gives the spelling handed to analytics and Tag the one put in status texts. They differ
// for mediation ("MAX" against "Max"), so swapping them changes what listeners and reports
// receive.
const char* Label(AdProvider provider) {
    return provider == AdProvider::Max ? "MAX" : "Admob";
}
const char* Tag(AdProvider provider) {
    return provider == AdProvider::Max ? "Max" : "Admob";
}

// A failed load moves the provider's index on; past its list both go back to 0 and the retry
// waits the long delay.
float AdvanceIndex(int& index, int& other, std::size_t count, float shortDelay, float longDelay) {
    // With three ids, index 1 becomes 2 and the short delay is returned; index 2 becomes 3, so
    // both indexes return to 0 and the long delay is returned. Resetting the other index as well
    // gives that network its whole list again in the next round. An empty list takes the long
    // delay at the first failure.
    ++index;
    if (index >= static_cast<int>(count)) {
        index = 0;
        other = 0;
        return longDelay;
    }
    return shortDelay;
}

}  // namespace

// --- life ------------------------------------------------------------------------------------

void AdManager::Awake() {
    // When this returns false the object is thrown away before a gate exists. OnDestroy relies on
    // that: a null gate tells it that this instance never ran, so it neither cancels requests nor
    // asks the application to quit.
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    // The start time is kept so that SetWorkerThreads can rebuild the gate without restarting its
    // clock.
    gateStartRealtime = engine::Time::realtimeAsDouble();
    gate = std::make_unique<RequestGate>(gateStartRealtime);
    // A reader installed before Awake is kept; the device reading is just the default.
    if (!memoryReader) {
        memoryReader = [] { return engine::DeviceMemory::AvailableBytes(); };
    }
}

// Replaces the gate with one using the given threads, but just while it is closed and nothing is
// queued. Replacing it later would drop waiting requests, so a late call has no effect.
void AdManager::SetWorkerThreads(engine::WorkerThreads threads) {
    if (gate && !gate->IsOpen() && gate->Waiting() == 0) {
        gate = std::make_unique<RequestGate>(gateStartRealtime, threads);
    }
}

void AdManager::Start() {
    // An absent key counts as 1, so the check runs until something stores another value.
    // CheckLowMemPanel reads the key again at each run and stops the repetition once it is 0.
    if (engine::Prefs::Current().GetInt(LowMemoryShowKey, 1) == 1) {
        lowMemoryCheck = engine::Scheduler::InvokeRepeating(Watch(), LowMemoryEvery, LowMemoryEvery,
                                                            [this] { CheckLowMemPanel(); });
    }
    if (startsItself) {
        SetSdkData();
    }
}

void AdManager::Update() {
    // The gate runs on real time rather than on the scaled game clock, which PostInterShow sets to
    // zero just before it posts a show.
    if (gate) {
        gate->Update(engine::Time::realtimeAsDouble());
    }
}

void AdManager::OnDestroy() {
    HandleOnDestroy(this);
    // The null gate marks an instance that Awake turned away. Without this return, discarding it
    // would ask the running application to quit.
    if (!gate) {
        return;
    }
    foregroundLink.Disconnect();
    DoDebug("OnDestroyCalled=>");
    // Queued requests are cancelled here, and Post also checks the life watch before running its
    // work, so a request that slips through does not touch a destroyed manager.
    for (GatedRequest* request :
         {&sdkInitAdmob, &sdkInitMax, &appOpenReqDis, &interReqDis, &interShowDis, &videoReqDis,
          &videoShowDis, &top.reqDis, &bottom.reqDis, &custBannerReqDis}) {
        request->Cancel();
    }
    if (engine::Runtime::Exists()) {
        engine::Runtime::Current().RequestQuit();
    }
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused) {
        Analytics(AdAnalytics::Event::Ad_VideoTimerPause, "");
        return;
    }
    // Returning to the game tries an app-open ad. ShowAppOpen does its own checks, so coming back
    // right after another full-screen ad brings nothing up.
    if (appOpenByRemote && useAppOpen) {
        ShowAppOpen();
    }
    Analytics(AdAnalytics::Event::Ad_VideoTimerResume, "");
}

// The direct network and the mediation platform must be set before SetSdkData, which gives up
// while either is null. The consent service may be null: consent is then settled at once and ads
// are not personalised.
void AdManager::SetProviders(std::shared_ptr<engine::DirectAdNetwork> directNetwork,
                             std::shared_ptr<engine::MediationPlatform> mediationPlatform,
                             std::shared_ptr<engine::ConsentService> consentService) {
    direct = std::move(directNetwork);
    mediation = std::move(mediationPlatform);
    consent = std::move(consentService);
}

// The id lists are copied into members of their own, and SetRemoteSwitches writes into one of
// those copies. Call this first, since a later call would overwrite the switches stored there.
void AdManager::SetSettings(const AdSettings& adSettings) {
    settings = adSettings;
    idsSoAdmob = settings.idsSoAdmob;
    idsSoMax = settings.idsSoMax;
    sdkId = settings.sdkId;
    idsFound = true;
}

// --- plumbing --------------------------------------------------------------------------------

GatedRequest AdManager::Post(std::function<void()> run) {
    // Before Awake there is no gate, so the caller gets an empty request and the work is dropped,
    // not queued for later.
    if (!gate) {
        return {};
    }
    // The life watch is captured by value and asked when the gate runs the work, because the
    // manager may have been destroyed while the request waited.
    engine::LifeWatch alive = Watch();
    return gate->Post([alive, run = std::move(run)] {
        if (alive.Alive()) {
            run();
        }
    });
}

// Runs a member step after a delay, tied to this object's life. Callers keep the handle and cancel
// the old one before arming again; otherwise two retries of the same format could run side by
// side.
engine::TimerHandle AdManager::Later(float seconds, void (AdManager::*step)()) {
    return engine::Scheduler::Invoke(Watch(), seconds, [this, step] { (this->*step)(); });
}

void AdManager::Emit(const std::string& name, json args) {
    OnAdEvent.Raise(name, args);
}

// Sends one text three ways: to the debug log, to the format's own channel and to OnAdEvent as
// "AdManager.Status" with the placement. Listeners that need the placement must use the last, as
// the channel carries the text alone.
void AdManager::Report(engine::Event<std::string>& channel, const std::string& text,
                       const std::string& placement) {
    DoDebug(text);
    channel.Raise(text);
    Emit("AdManager.Status", json::array({text, placement}));
}

void AdManager::Analytics(AdAnalytics::Event event, const std::string& providerLabel) {
    if (analytics) {
        analytics->AdEvent(event, providerLabel);
    }
}

void AdManager::RewardNotReady(const std::string& error, const std::string& providerLabel) {
    if (analytics) {
        analytics->AdFailed_Reward(error, providerLabel);
    }
}

// The event goes out even when no analytics object is set. The two analytics calls take separate
// labels: formatTag and providerLabel for the first, adRevType and adRevProvider for the second.
// Their spelling varies between formats and networks, so the callers' strings are not
// interchangeable.
void AdManager::Revenue(double amount, const std::string& currency, const std::string& unitId,
                        const std::string& formatTag, const std::string& providerLabel,
                        const std::string& adRevType, const std::string& adRevProvider) {
    Emit("AdManager.Revenue", json::array({formatTag, providerLabel, amount, currency, unitId}));
    if (analytics) {
        analytics->RevenuePaidEvent(amount, currency, unitId, formatTag, providerLabel);
        analytics->AdRev(adRevType, adRevProvider, amount);
    }
}

void AdManager::DoDebug(std::string_view text) const {
    if (allowDebug) {
        engine::Log::Info(text);
    }
}

// Test ads replace the whole direct list by one id, so the index has no effect then. The mediation
// ids below call MaxId directly and have no such switch.
std::string AdManager::DirectId(const std::vector<std::string>& ids, int index,
                                const std::string& testId) const {
    if (useTestAds) {
        return testId;
    }
    return MaxId(ids, index);
}

std::string AdManager::MaxId(const std::vector<std::string>& ids, int index) {
    // This must come before the clamp: with no ids the upper bound would be -1, below the lower
    // bound, which std::clamp does not allow.
    if (ids.empty()) {
        return "";
    }
    // An index past the end gives the last id instead of reading outside the list. With three ids,
    // index 5 becomes 2. Several failure paths raise an index without wrapping it and depend on
    // this.
    return ids[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(ids.size()) - 1))];
}

std::string AdManager::AppOpenIdAdmob() const {
    return DirectId(idsSoAdmob.AppOpenIds(), appOpenIndexAdmob, settings.testAppOpenId);
}
std::string AdManager::AppOpenIdMax() const {
    return MaxId(idsSoMax.AppOpenIds(), appOpenIndexMax);
}
std::string AdManager::InterIdAdmob() const {
    return DirectId(idsSoAdmob.InterstitialIds(), interIdIndexAdmob, settings.testInterstitialId);
}
std::string AdManager::InterIdMax() const {
    return MaxId(idsSoMax.InterstitialIds(), interIdIndexMax);
}
std::string AdManager::VideoAdIdAdmob() const {
    return DirectId(idsSoAdmob.VideoIds(), videoIdIndexAdmob, settings.testRewardedId);
}
std::string AdManager::VideoAdIdMax() const {
    return MaxId(idsSoMax.VideoIds(), videoIdIndexMax);
}
std::string AdManager::TopBanIdAdmob() const {
    return DirectId(idsSoAdmob.TopBannerIds(), top.indexAdmob, settings.testBannerId);
}
std::string AdManager::TopBanIdMax() const {
    return MaxId(idsSoMax.TopBannerIds(), top.indexMax);
}
std::string AdManager::BtmBanIdAdmob() const {
    return DirectId(idsSoAdmob.BtmBannerIds(), bottom.indexAdmob, settings.testBannerId);
}
std::string AdManager::BtmBanIdMax() const {
    return MaxId(idsSoMax.BtmBannerIds(), bottom.indexMax);
}
std::string AdManager::CustomBanIdAdmob() const {
    return DirectId(idsSoAdmob.BigBannerIds(), custBanIndexAdmob, settings.testBannerId);
}
std::string AdManager::CustomBanIdMax() const {
    return MaxId(idsSoMax.BigBannerIds(), custBanIndexMax);
}
// Native ads have a single id for each mode, so their retries repeat the same unit instead of
// walking along a list.
std::string AdManager::NativeUnitId() const {
    return useTestAds ? settings.testNativeId : settings.nativeAdId;
}

// --- start -----------------------------------------------------------------------------------

void AdManager::SetRemoteSwitches(bool appOpen, bool banner, bool inter) {
    // Each switch is written to the member in use and to the id set it came from, because
    // SetSdkData computes the members again from the id sets. Setting the member alone before that
    // call would be lost for a format that is in use.
    appOpenByRemote = idsSoAdmob.appOpenByRemote = appOpen;
    bannerByRemoteConfig = idsSoAdmob.bannerByRemote = banner;
    interByRemote = idsSoAdmob.interstitialByRemote = inter;
}

// Turns the id sets into the switches used by the rest of the class, then starts the networks. It
// takes effect once; later calls return at the first test.
void AdManager::SetSdkData() {
    if (sdkDataSet) {
        return;
    }
    // Lacking ids are logged but do not stop the start: the networks are still initialised with
    // whatever the id sets hold.
    if (!idsFound) {
        engine::Log::Error("Ids file not found=>");
    }
    if (!direct || !mediation) {
        engine::Log::Error("Ad providers not set=>");
        return;
    }
    // Set only after the provider check, so a call made too early can be repeated once
    // SetProviders has run.
    sdkDataSet = true;
    const AdIdsSo& a = idsSoAdmob;
    const AdIdsSo& m = idsSoMax;
    // A feature is on when either id set asks for it. For example, useInterstitial false in the
    // direct set and true in the mediation set gives useInter true.
    useTestAds = a.useTestAds || m.useTestAds;
    allowDebug = a.allowAdsDebugs || m.allowAdsDebugs;
    useAppOpen = a.useAppOpen || m.useAppOpen;
    // The remote switch is recomputed just for a format in use; otherwise it keeps its earlier
    // value. Both strip banners share one switch, so it is recomputed when either of them is used.
    if (useAppOpen) {
        appOpenByRemote = a.appOpenByRemote || m.appOpenByRemote;
    }
    useTopBanner = a.useTopBanner || m.useTopBanner;
    useBtmBanner = a.useBottomBanner || m.useBottomBanner;
    if (useTopBanner || useBtmBanner) {
        bannerByRemoteConfig = a.bannerByRemote || m.bannerByRemote;
    }
    useBigBanner = a.useBigBanner || m.useBigBanner;
    useInter = a.useInterstitial || m.useInterstitial;
    if (useInter) {
        interByRemote = a.interstitialByRemote || m.interstitialByRemote;
    }
    useVideo = a.useVideo || m.useVideo;
    Emit("AdManager.SetSdkData", json::array({useAppOpen && appOpenByRemote, bannerByRemoteConfig,
                                              useInter && interByRemote, useVideo}));
    InitSdk();
}

void AdManager::InitSdk() {
    engine::PrefsStore& prefs = engine::Prefs::Current();
    // An absent key counts as 1 and marks a new player. The 0 is stored at once rather than when
    // the period ends, so a player who restarts during the first minutes is no longer treated as
    // new.
    if (prefs.GetInt(FirstTimePlayKey, 1) == 1) {
        isFirstTime = true;
        prefs.SetInt(FirstTimePlayKey, 0);
        // Until this timer fires, interstitials and app-open ads are refused. Rewarded ads do not
        // look at isFirstTime.
        firstTimeEnd = Later(static_cast<float>(newUserInterDelay), &AdManager::EndFirstTime);
    } else {
        isFirstTime = false;
    }
    sdkInitMax = Post([this] {
        mediation->SetSdkKey(sdkId);
        // A second watch is needed here: Post guards the start of the request, while this callback
        // arrives at some later time, when the manager may be gone.
        engine::LifeWatch alive = Watch();
        mediation->InitializeSdk([this, alive] {
            if (!alive.Alive()) {
                return;
            }
            isSdkInitMax = true;
            DoDebug("Max Sdk initialized=>");
            Emit("AdManager.SdkReady", json::array({"Max"}));
        });
    });
    // The mediation request is posted first; consent and the direct network follow half a second
    // later.
    initMob = Later(0.5f, &AdManager::InitSdkMob);
}

void AdManager::EndFirstTime() {
    isFirstTime = false;
    engine::Prefs::Current().SetInt(FirstTimePlayKey, 0);
    Emit("AdManager.EndFirstTime", json::array());
}

// Starts consent, then the direct network, the gaps and the creation steps, without waiting for
// the player's answer. The steps check consent themselves, so whatever comes due too early is put
// aside by HeldForConsent.
void AdManager::InitSdkMob() {
    try {
        StartConsentFlow();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("GDPR Consent exception=> ") + error.what());
        // An exception must still settle consent, or held steps would wait forever and no load
        // would pass its adsRequestable test. This covers what is thrown while the flow is being
        // started, not inside its later callbacks.
        SettleConsent();
    }
    sdkInitAdmob = Post([this] {
        engine::LifeWatch alive = Watch();
        direct->Initialize([this, alive](const std::vector<engine::AdapterStatus>& adapters) {
            if (!alive.Alive()) {
                return;
            }
            // One ready adapter is enough to count the direct network as started, and the flag
            // keeps SdkReady to a single event. With one adapter not ready and two ready, there is
            // one log line and one event.
            for (const engine::AdapterStatus& adapter : adapters) {
                if (!adapter.ready) {
                    DoDebug("Adapter: " + adapter.name + " not ready=> " + adapter.description);
                } else if (!isSdkInitAdmob) {
                    isSdkInitAdmob = true;
                    Emit("AdManager.SdkReady", json::array({"Admob"}));
                }
            }
        });
    });
    // Half a second is taken off because this method itself ran that long after InitSdk, so the
    // first gaps count from there.
    RestartGaps(0.5f);
    if (useAppOpen) {
        // Placing the last close three seconds in the past lets the quiet-time test in ShowAppOpen
        // pass from the start, so the first app-open ad is not held back by an ad that never ran.
        fullScrnAdClosed = engine::Time::time() - AppOpenQuietSeconds;
        // Coming to the foreground can also reach ShowAppOpen through OnApplicationPause. The
        // second call does no harm after a show, because showing sets fullScrnAdClosed and the
        // quiet time then turns the call away.
        foregroundLink = direct->OnAppForeground.Subscribe(Watch(), [this] {
            if (appOpenAd) {
                ShowAppOpen();
            }
        });
        CreateAppOpen();
    }
    // The steps are spread over one to five seconds so that the formats do not all ask at once.
    // The native step has no switch and is scheduled in every case.
    creations.clear();
    if (useTopBanner) {
        creations.push_back(Later(1.0f, &AdManager::CreateTopBannerView));
    }
    if (useBtmBanner) {
        creations.push_back(Later(2.0f, &AdManager::CreateBtmBannerView));
    }
    if (useBigBanner) {
        creations.push_back(Later(3.0f, &AdManager::CreateCustBannerView));
    }
    if (useInter) {
        creations.push_back(Later(4.0f, &AdManager::CreateInterAds));
    }
    creations.push_back(Later(3.0f, &AdManager::CreateNativeAd));
    if (useVideo) {
        creations.push_back(Later(5.0f, &AdManager::CreateRewardedAds));
    }
}

void AdManager::StartConsentFlow() {
    // With no consent service there is nobody to ask, so ads are released at once and
    // SettleConsent leaves them not personalised.
    if (!consent) {
        SettleConsent();
        return;
    }
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // Test consent makes the named device behave as if it were in the EEA, where a form is called
    // for, so the flow can be tried from elsewhere.
    if (settings.testConsent) {
        parameters.debugGeography = engine::DebugGeography::EEA;
        parameters.testDeviceHashedIds = {settings.testDeviceId};
    }
    engine::LifeWatch alive = Watch();
    consent->RequestConsentInfoUpdate(parameters, [this, alive](std::optional<std::string> error) {
        if (alive.Alive()) {
            OnConsentInfoUpdated(std::move(error));
        }
    });
}

// Second step of the consent flow: load the form if there is one and show it if an answer is
// required. Each way out, errors included, must reach SettleConsent, since the held creation steps
// wait for it.
void AdManager::OnConsentInfoUpdated(std::optional<std::string> error) {
    if (error) {
        engine::Log::Warning("Consent info update error=> " + *error);
        SettleConsent();
        return;
    }
    if (!consent->IsConsentFormAvailable()) {
        SettleConsent();
        return;
    }
    engine::LifeWatch alive = Watch();
    consent->LoadConsentForm([this, alive](std::shared_ptr<engine::ConsentForm> form,
                                           std::optional<std::string> loadError) {
        if (!alive.Alive()) {
            return;
        }
        // A null form without an error is handled like a failed load, which is why the error text
        // falls back to an empty string.
        if (loadError || !form) {
            engine::Log::Warning("Consent form load error=> " + loadError.value_or(""));
            SettleConsent();
            return;
        }
        // The member holds on to the form after this callback returns, while the player is still
        // reading it.
        _consentForm = form;
        // A form can be available although the player has answered before or need not answer.
        // Showing it then would ask again for nothing.
        if (consent->GetConsentStatus() != engine::ConsentStatus::Required) {
            DoDebug("There's no need to show consent=>");
            SettleConsent();
            return;
        }
        Emit("AdManager.ConsentShown", json::array());
        form->Show([this, alive](std::optional<std::string> showError) {
            if (!alive.Alive()) {
                return;
            }
            // A form that could not be shown settles consent too, but does not send
            // ConsentAnswered, so listeners can tell an answer from an error.
            if (showError) {
                engine::Log::Warning("Consent show error=> " + *showError);
            } else {
                Emit("AdManager.ConsentAnswered", json::array());
            }
            SettleConsent();
        });
    });
}

// No ad is asked for while the player has not answered: a request made then would already use
// the device's data. A decline still brings ads, only none suited to the player; so does a
// failed consent flow, as nobody said yes.
void AdManager::SettleConsent() {
    // Several paths can arrive here, such as an error caught in InitSdkMob and a later consent
    // callback. The first one counts; repeating the rest would run the creation steps again.
    if (adsRequestable) {
        return;
    }
    // Must be set before the held steps run. Each begins with HeldForConsent and would otherwise
    // put itself back on the list.
    adsRequestable = true;
    personalisedAds = consent && consent->PersonalisedAdsAllowed();
    // Both networks learn the choice before the held steps send the first ad requests, so those
    // requests already follow it.
    direct->SetPersonalisedAds(personalisedAds);
    mediation->SetPersonalisedAds(personalisedAds);
    Emit("AdManager.AdsRequestable", json::array({personalisedAds}));
    // The list is moved into a local so that the loop does not walk a member the steps can reach.
    // The clear gives the moved-from vector a definite empty state.
    const auto held = std::move(heldCreations);
    heldCreations.clear();
    for (void (AdManager::*creation)() : held) {
        (this->*creation)();
    }
}

// Returns true when the caller must stop because consent is still open, and remembers the step for
// later. A step that asks twice is stored once, so SettleConsent creates it a single time.
bool AdManager::HeldForConsent(void (AdManager::*creation)()) {
    if (adsRequestable) {
        return false;
    }
    if (std::find(heldCreations.begin(), heldCreations.end(), creation) == heldCreations.end()) {
        heldCreations.push_back(creation);
    }
    return true;
}

// --- pacing ----------------------------------------------------------------------------------

void AdManager::RestartGaps(float d) {
    // Closes both interstitial gaps and times them afresh, shortened by d: a 30 second gap with d
    // at 0.5 opens after 29.5 seconds. The old timers are cancelled first, since one left over
    // from an earlier show would open the new gap too soon. Rewarded shows call this as well, so
    // an interstitial does not follow close behind one.
    interGapEnd = false;
    interGapEnd2 = false;
    interGapReset.Cancel();
    interGapReset2.Cancel();
    interGapReset = Later(static_cast<float>(interGap) - d, &AdManager::ResetInterGap);
    interGapReset2 = Later(static_cast<float>(interGap2) - d, &AdManager::ResetInterGap2);
}

void AdManager::ResetInterGap() {
    interGapEnd = true;
}

void AdManager::ResetInterGap2() {
    interGapEnd2 = true;
}

// Progress is committed before anything covers the game: a player who leaves from the ad
// loses nothing.
void AdManager::KeepProgress() {
    engine::PrefsStore& prefs = engine::Prefs::Current();
    // The commit is wanted just while writes are being held back; otherwise there is nothing
    // waiting to be written.
    if (prefs.IsHoldingWrites()) {
        prefs.CommitHeldWrites();
    }
}

void AdManager::ArmShowTimeout(bool rewarded, const std::string& placement) {
    engine::TimerHandle& timer = rewarded ? rewardShowTimeout : interShowTimeout;
    timer.Cancel();
    // Real time is required here: PostInterShow sets the time scale to zero, and a timer on the
    // game clock would then stand still and never free the caller.
    timer = engine::Scheduler::Invoke(
        Watch(), ShowTimeoutSeconds,
        [this, rewarded, placement] { ShowTimedOut(rewarded, placement); }, engine::TimeKind::Real);
}

// Once the ad is on screen the timeout has done its work and is cancelled; how long the player
// then watches is not limited. The result follows later from the close, reward or failure events.
void AdManager::OpenedFullScreen(bool rewarded) {
    (rewarded ? rewardShowTimeout : interShowTimeout).Cancel();
    Emit("AdManager.Opened", json::array({rewarded ? "Rewarded" : "Inter",
                                          rewarded ? rewardPlacement : interPlacement}));
}

// The provider never put the ad on screen: the caller is not kept waiting behind it.
void AdManager::ShowTimedOut(bool rewarded, const std::string& placement) {
    // The posted show is cancelled first, so an ad still queued at the gate cannot appear after
    // the caller has been told false. A fresh load follows, in place of the ad that did not come
    // up.
    if (rewarded) {
        videoShowDis.Cancel();
        Report(RewardStatus, "Reward show timed out.", placement);
        CallReward(false);
        LoadRewardedAd();
    } else {
        interShowDis.Cancel();
        Report(InterStatus, "Inter show timed out.", placement);
        CallInter(false);
        LoadInterAd();
    }
}

void AdManager::CallInter(bool result) {
    // The callback is moved out and the member emptied before the call, because ShowInter takes a
    // held callback to mean that a show is running. A callback that asks for another ad would
    // otherwise be refused.
    AdCallback callback = std::move(InterCallback);
    InterCallback = nullptr;
    interShowTimeout.Cancel();
    // Unlike CallReward, this announces a result even when no callback is held; failed background
    // loads come through here too and carry the last placement.
    Emit("AdManager.InterResult", json::array({interPlacement, result}));
    if (callback) {
        callback(result);
    }
}

// Only the first outcome of a show reaches the caller, and only it is announced: a mediation
// reward followed by its close is one result.
void AdManager::CallReward(bool result) {
    AdCallback callback = std::move(rewardCallback);
    // Emptied before the call for the same reason as in CallInter: the game may ask for the next
    // rewarded ad from inside the callback.
    rewardCallback = nullptr;
    rewardShowTimeout.Cancel();
    if (!callback) {
        return;
    }
    Emit("AdManager.RewardResult", json::array({rewardPlacement, result}));
    callback(result);
}

// --- interstitial ----------------------------------------------------------------------------

void AdManager::CreateInterAds() {
    if (HeldForConsent(&AdManager::CreateInterAds)) {
        return;
    }
    if (!interByRemote || !useInter) {
        return;
    }
    // If mediation is not up yet, LoadInterAd makes the link later, when it first picks mediation.
    if (isSdkInitMax) {
        LinkMediationInter();
    }
    LoadInterAd();
}

void AdManager::LinkMediationInter() {
    // The events belong to the format, not to a single ad, so they are linked once for the
    // manager's life. Linking again would run each handler twice and, for example, report revenue
    // double.
    if (interLinked) {
        return;
    }
    interLinked = true;
    engine::MediationAdEvents& events = mediation->Events(AdFormat::Interstitial);
    engine::LifeWatch alive = Watch();
    mediationLinks.emplace_back(events.OnAdLoaded.Subscribe(alive, [this](std::string) {
        Report(InterStatus, "Inter Max loaded.");
        // The network that loaded last becomes the one that the readiness checks and ShowInter
        // ask.
        interProvider = AdProvider::Max;
        interReqDis.Cancel();
    }));
    mediationLinks.emplace_back(
        events.OnAdLoadFailed.Subscribe(alive, [this](std::string, int code) {
            Report(InterStatus, "Inter Max load failed: " + std::to_string(code));
            CallInter(false);
            // The index is raised without wrapping on purpose: LoadInterAd compares it with the
            // length of the list. With two ids, the first failure leads to the second id and the
            // next failure makes the index 2, which sends the load to the direct network if it has
            // started.
            ++interIdIndexMax;
            interReqDis.Cancel();
            interRetry.Cancel();
            interRetry = Later(3.0f, &AdManager::LoadInterAd);
        }));
    mediationLinks.emplace_back(
        events.OnAdDisplayed.Subscribe(alive, [this](std::string) { OpenedFullScreen(false); }));
    mediationLinks.emplace_back(events.OnAdRevenuePaid.Subscribe(
        alive, [this](std::string unit, engine::MediationRevenue r) {
            Revenue(r.revenueUsd, "USD", unit, "Inter", "max", "Inter", "MAX");
        }));
    mediationLinks.emplace_back(events.OnAdDisplayFailed.Subscribe(alive, [this](std::string,
                                                                                 int code) {
        Report(InterStatus, "Inter Max display failed: " + std::to_string(code), interPlacement);
        CallInter(false);
        ++interIdIndexMax;
        interReqDis.Cancel();
        interRetry.Cancel();
        interRetry = Later(3.0f, &AdManager::LoadInterAd);
    }));
    mediationLinks.emplace_back(
        events.OnAdHidden.Subscribe(alive, [this](std::string) { InterClosed(AdProvider::Max); }));
}

// Tries mediation while its list has ids left, then the direct network. A whole failing round with
// two mediation ids and one direct id goes: mediation 0, mediation 1, direct 0, then both indexes
// at 0 again and a wait of interLongD. Nothing is asked for before consent is settled.
void AdManager::LoadInterAd() {
    if (!adsRequestable) {
        return;
    }
    if (!interByRemote || !useInter) {
        return;
    }
    const std::size_t maxCount = idsSoMax.InterstitialIds().size();
    if (isSdkInitMax && interIdIndexMax < static_cast<int>(maxCount)) {
        LinkMediationInter();
        interReqDis.Cancel();
        // Passes the player's current sound choice to the mediation platform before it loads, so
        // the coming ad is muted when the game is.
        MuteAudio();
        interReqDis = Post([this] {
            Report(InterStatus, "Inter Max loading.");
            mediation->LoadAd(AdFormat::Interstitial, InterIdMax());
        });
    } else if (isSdkInitAdmob) {
        // The old direct ad is released before its replacement is requested. Until the new one
        // arrives interAd is null, and the readiness checks answer false for this network.
        DestroyInter();
        interReqDis.Cancel();
        interReqDis = Post([this] {
            Report(InterStatus, "Inter Admob loading.");
            engine::LifeWatch alive = Watch();
            const std::string id = InterIdAdmob();
            // An empty id is turned into an ordinary load failure instead of being sent, so the
            // index, the report and the retry work as they do for a refused request.
            if (id.empty()) {
                OnInterAdmobLoaded(nullptr, engine::AdError{0, "No unit id."});
                return;
            }
            direct->LoadFullScreenAd(AdFormat::Interstitial, id, appOrientation,
                                     [this, alive](auto ad, auto error) {
                                         if (alive.Alive()) {
                                             OnInterAdmobLoaded(std::move(ad), std::move(error));
                                         }
                                     });
        });
    } else if (isSdkInitMax) {
        // The mediation list is used up and the direct network is not there to fall to: start
        // the list again after the long delay rather than never loading again.
        interIdIndexMax = 0;
        interIdIndexAdmob = 0;
        interRetry.Cancel();
        interRetry = Later(interLongD, &AdManager::LoadInterAd);
    }
}

void AdManager::OnInterAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                                   std::optional<engine::AdError> error) {
    interReqDis.Cancel();
    // A null ad without an error counts as a failure too and is reported with code 0.
    if (error || !ad) {
        Report(InterStatus, "Inter Admob load failed: " + std::to_string(error ? error->code : 0));
        CallInter(false);
        // The direct list is the last stop for interstitials, so using it up resets both indexes
        // and the next round starts with mediation again.
        const float delay = AdvanceIndex(interIdIndexAdmob, interIdIndexMax,
                                         idsSoAdmob.InterstitialIds().size(), 3.0f, interLongD);
        interRetry.Cancel();
        interRetry = Later(delay, &AdManager::LoadInterAd);
        return;
    }
    Report(InterStatus, "Inter Admob loaded.");
    interProvider = AdProvider::Admob;
    interAd = ad;
    // Subscriptions to an earlier ad are dropped before the new ones are added, so the list
    // belongs to the current ad alone.
    interLinks.clear();
    engine::LifeWatch alive = Watch();
    interLinks.emplace_back(ad->OnAdPaid.Subscribe(alive, [this](engine::AdValue value) {
        Revenue(value.value, value.currencyCode, "", "Inter", "Admob", "Inter", "Admob");
    }));
    interLinks.emplace_back(
        ad->OnAdFullScreenContentOpened.Subscribe(alive, [this] { OpenedFullScreen(false); }));
    interLinks.emplace_back(ad->OnAdFullScreenContentFailed.Subscribe(
        alive, [this](engine::AdError failure) { InterAdmobFailedToShow(failure); }));
    interLinks.emplace_back(ad->OnAdFullScreenContentClosed.Subscribe(
        alive, [this] { InterClosed(AdProvider::Admob); }));
}

void AdManager::InterAdmobFailedToShow(const engine::AdError& error) {
    Report(InterStatus, "Inter Admob show failed: " + std::to_string(error.code), interPlacement);
    CallInter(false);
    // The index is not wrapped here. With two ids it can become 2; MaxId then still gives the last
    // id, and a further failed load goes through AdvanceIndex, which sets both indexes back to 0.
    ++interIdIndexAdmob;
    interRetry.Cancel();
    if (interIdIndexAdmob < static_cast<int>(idsSoAdmob.InterstitialIds().size())) {
        interReqDis.Cancel();
        interRetry = Later(5.0f, &AdManager::LoadInterAd);
    } else {
        interRetry = Later(interLongD, &AdManager::LoadInterAd);
    }
}

// A closed interstitial answers true, whichever network showed it. Both indexes return to 0, so
// the next load starts from the top of the mediation list, and the close time begins the quiet
// period for app-open ads.
void AdManager::InterClosed(AdProvider provider) {
    Report(InterStatus, std::string("Inter ") + Tag(provider) + " hidden.", interPlacement);
    fullScrnAdClosed = engine::Time::time();
    CallInter(true);
    interIdIndexAdmob = 0;
    interIdIndexMax = 0;
    interReqDis.Cancel();
    LoadInterAd();
}

void AdManager::DestroyInter() {
    // The links go before the ad, so that handlers here are no longer attached while it is being
    // destroyed.
    interLinks.clear();
    if (interAd) {
        interAd->Destroy();
        interAd.reset();
    }
}

// Covers the reasons that no loaded ad can change: a new player, the format not in use, or the
// remote switch off. The gaps are checked apart from this, since forced shows ignore them.
bool AdManager::InterRefused() const {
    return isFirstTime || !useInter || !interByRemote;
}

// Asks just the network that loaded last. There is no fall back to the other one, because
// ShowInter chooses in the same way and the two must agree.
bool AdManager::IsInterLoaded() const {
    if (isSdkInitMax && interProvider == AdProvider::Max) {
        return mediation->IsAdReady(AdFormat::Interstitial, InterIdMax());
    }
    if (isSdkInitAdmob && interProvider == AdProvider::Admob) {
        return interAd && interAd->CanShowAd();
    }
    return false;
}

bool AdManager::InterReady() const {
    return !InterRefused() && IsInterLoaded();
}

// The two gap checks differ in which timer they read. Both gaps restart together but may be set to
// different lengths, so one can be open while the other is still closed.
bool AdManager::ReadyInter1() const {
    return interGapEnd && InterReady();
}

bool AdManager::ReadyInter2() const {
    return interGapEnd2 && InterReady();
}

// The three public ways in share ShowInter: this one respects the first gap, the second respects
// the other gap, and the forced one skips the gaps but still keeps to InterRefused.
void AdManager::ShowInterstitial(const std::string& customEvent, AdCallback callback) {
    ShowInter(customEvent, std::move(callback), true, false);
}

void AdManager::ShowInterstitial2(const std::string& customEvent, AdCallback callback) {
    ShowInter(customEvent, std::move(callback), true, true);
}

void AdManager::ShowInterForce(const std::string& customEvent, AdCallback callback) {
    ShowInter(customEvent, std::move(callback), false, false);
}

// Every refusal answers false at once: a caller waits on no ad that will not come.
void AdManager::ShowInter(const std::string& placement, AdCallback callback, bool gapsChecked,
                          bool secondGap) {
    Emit("AdManager.ShowInterstitial", json::array({placement}));
    const bool gapOpen = !gapsChecked || (secondGap ? interGapEnd2 : interGapEnd);
    // A refusal announces its result itself instead of going through CallInter, which would use up
    // the callback of a show already under way. It captures the callback by reference, so it must
    // not be used after the callback has been moved into PostInterShow.
    auto refuse = [&](const std::string& why) {
        Report(InterStatus, why, placement);
        Emit("AdManager.InterResult", json::array({placement, false}));
        if (callback) {
            callback(false);
        }
    };
    if (!gapOpen || InterRefused() || !sdkDataSet) {
        // A new player is named as the reason even when a gap is closed as well; the other causes
        // share one text.
        refuse(isFirstTime ? "Inter refused: first minutes of a new player."
                           : "Inter refused: too soon or switched off.");
        return;
    }
    // A held callback means an earlier show has not reported yet. Taking a new one would overwrite
    // it, and that caller would never hear back.
    if (InterCallback) {
        refuse("Inter refused: another is showing.");
        return;
    }
    if (isSdkInitMax && interProvider == AdProvider::Max) {
        if (!mediation->IsAdReady(AdFormat::Interstitial, InterIdMax())) {
            // The caller is answered first and the new load starts afterwards, so the result does
            // not depend on how the load goes.
            refuse("Inter Max not ready.");
            LoadInterAd();
            return;
        }
        PostInterShow(AdProvider::Max, placement, std::move(callback));
    } else if (isSdkInitAdmob && interProvider == AdProvider::Admob) {
        if (!interAd || !interAd->CanShowAd()) {
            refuse("Inter Admob not ready.");
            // A forced show that finds the direct ad not ready answers false without starting a
            // load; the paced ones start one.
            if (gapsChecked) {
                LoadInterAd();
            }
            return;
        }
        PostInterShow(AdProvider::Admob, placement, std::move(callback));
    } else {
        refuse(!gapsChecked
                   ? "Interforce both load failed. "
                   : (secondGap ? "Inter2 both load failed. " : "Inter both load failed. "));
        return;
    }
    // Reached only when a show was posted, so refusals do not count as seen and do not restart the
    // gaps. The gaps run from the posting, not from the moment the ad closes.
    ++interSeen;
    RestartGaps(interProvider == AdProvider::Max ? MediationD : DirectD);
}

void AdManager::PostInterShow(AdProvider provider, const std::string& placement,
                              AdCallback callback) {
    InterCallback = std::move(callback);
    interPlacement = placement;
    engine::Time::SetTimeScale(0.0f);
    KeepProgress();
    // The order matters: a show still queued is cancelled, then the timeout is armed, then the new
    // show is posted. Time spent waiting at the gate therefore counts towards the timeout.
    interShowDis.Cancel();
    ArmShowTimeout(false, placement);
    interShowDis = Post([this, provider, placement] {
        Report(InterStatus, std::string("Inter ") + Tag(provider) + " showing.", placement);
        // Stamped at the show as well as at the close, so that an app-open ad is not tried while
        // this one is coming up.
        fullScrnAdClosed = engine::Time::time();
        if (provider == AdProvider::Max) {
            mediation->ShowAd(AdFormat::Interstitial, InterIdMax());
        } else if (interAd) {
            interAd->Show();
        }
    });
}

// --- rewarded --------------------------------------------------------------------------------

void AdManager::CreateRewardedAds() {
    if (HeldForConsent(&AdManager::CreateRewardedAds)) {
        return;
    }
    // Rewarded ads depend on useVideo alone; unlike interstitials they have no remote switch and
    // no new-player period.
    if (!useVideo) {
        return;
    }
    if (isSdkInitMax) {
        LinkMediationRewarded();
    }
    LoadRewardedAd();
}

void AdManager::LinkMediationRewarded() {
    if (rewardedLinked) {
        return;
    }
    rewardedLinked = true;
    engine::MediationAdEvents& events = mediation->Events(AdFormat::Rewarded);
    engine::LifeWatch alive = Watch();
    mediationLinks.emplace_back(events.OnAdLoaded.Subscribe(alive, [this](std::string) {
        Report(RewardStatus, "Reward Max loaded.");
        rewardProvider = AdProvider::Max;
        videoReqDis.Cancel();
    }));
    mediationLinks.emplace_back(
        events.OnAdLoadFailed.Subscribe(alive, [this](std::string, int code) {
            // A failed load does not answer a waiting caller here, unlike the interstitial
            // handler: a rewarded show gets its result from the show events or the timeout.
            Report(RewardStatus, "Reward Max load failed: " + std::to_string(code));
            videoReqDis.Cancel();
            ++videoIdIndexMax;
            videoRetry.Cancel();
            videoRetry = Later(5.0f, &AdManager::LoadRewardedAd);
        }));
    mediationLinks.emplace_back(
        events.OnAdDisplayed.Subscribe(alive, [this](std::string) { OpenedFullScreen(true); }));
    mediationLinks.emplace_back(events.OnAdRevenuePaid.Subscribe(
        alive, [this](std::string unit, engine::MediationRevenue r) {
            Revenue(r.revenueUsd, "USD", unit, "Rewarded", "max", "Rewarded", "MAX");
        }));
    // Three events feed RewardEnded through its two flags: a reward is (true, true), a close is
    // (false, true) and a failed display is (false, false). An ad watched to the end therefore
    // normally arrives twice, first as a reward and then as a close.
    mediationLinks.emplace_back(events.OnAdReceivedReward.Subscribe(
        alive, [this](std::string) { RewardEnded(AdProvider::Max, true, true); }));
    mediationLinks.emplace_back(events.OnAdHidden.Subscribe(
        alive, [this](std::string) { RewardEnded(AdProvider::Max, false, true); }));
    mediationLinks.emplace_back(events.OnAdDisplayFailed.Subscribe(
        alive, [this](std::string, int) { RewardEnded(AdProvider::Max, false, false); }));
}

// Follows the interstitial order: mediation while its list lasts, then the direct network, then a
// long wait if mediation alone is running.
void AdManager::LoadRewardedAd() {
    if (!adsRequestable) {
        return;
    }
    if (!useVideo) {
        return;
    }
    const std::size_t maxCount = idsSoMax.VideoIds().size();
    if (isSdkInitMax && videoIdIndexMax < static_cast<int>(maxCount)) {
        LinkMediationRewarded();
        videoReqDis.Cancel();
        videoReqDis = Post([this] {
            Report(RewardStatus, "Reward Max loading.");
            mediation->LoadAd(AdFormat::Rewarded, VideoAdIdMax());
        });
    } else if (isSdkInitAdmob) {
        // Releases the old ad and also cancels the pending request, which is why this branch has
        // no cancel of its own.
        DestroyRewarded();
        videoReqDis = Post([this] {
            Report(RewardStatus, "Reward Admob loading.");
            engine::LifeWatch alive = Watch();
            const std::string id = VideoAdIdAdmob();
            if (id.empty()) {
                OnVideoAdmobLoaded(nullptr, engine::AdError{0, "No unit id."});
                return;
            }
            direct->LoadFullScreenAd(AdFormat::Rewarded, id, appOrientation,
                                     [this, alive](auto ad, auto error) {
                                         if (alive.Alive()) {
                                             OnVideoAdmobLoaded(std::move(ad), std::move(error));
                                         }
                                     });
        });
    } else if (isSdkInitMax) {
        // The mediation list is used up and the direct network is not running, so both indexes
        // start over after the long delay; without this no later load would be scheduled.
        videoIdIndexMax = 0;
        videoIdIndexAdmob = 0;
        videoRetry.Cancel();
        videoRetry = Later(videoLongD, &AdManager::LoadRewardedAd);
    }
}

void AdManager::OnVideoAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                                   std::optional<engine::AdError> error) {
    videoReqDis.Cancel();
    if (error || !ad) {
        Report(RewardStatus,
               "Reward Admob load failed: " + std::to_string(error ? error->code : 0));
        // The message is kept because the failure is not sent to analytics now but when a player
        // asks for an ad and is refused; ShowRewardAd passes it on then. A successful load clears
        // it.
        directRewardError = error ? error->message : std::string();
        const float delay = AdvanceIndex(videoIdIndexAdmob, videoIdIndexMax,
                                         idsSoAdmob.VideoIds().size(), 5.0f, videoLongD);
        videoRetry.Cancel();
        videoRetry = Later(delay, &AdManager::LoadRewardedAd);
        return;
    }
    Report(RewardStatus, "Reward Admob loaded.");
    directRewardError.clear();
    rewardProvider = AdProvider::Admob;
    rewardedAd = ad;
    rewardedLinks.clear();
    engine::LifeWatch alive = Watch();
    rewardedLinks.emplace_back(ad->OnAdPaid.Subscribe(alive, [this](engine::AdValue value) {
        // The first pair of labels says "Video" while the second says "Rewarded"; the two reports
        // receive different names for the same format.
        Revenue(value.value, value.currencyCode, "", "Video", "Admob", "Rewarded", "Admob");
    }));
    rewardedLinks.emplace_back(
        ad->OnAdFullScreenContentOpened.Subscribe(alive, [this] { OpenedFullScreen(true); }));
    rewardedLinks.emplace_back(ad->OnAdFullScreenContentClosed.Subscribe(
        alive, [this] { RewardEnded(AdProvider::Admob, false, true); }));
    rewardedLinks.emplace_back(ad->OnAdFullScreenContentFailed.Subscribe(
        alive, [this](engine::AdError) { RewardEnded(AdProvider::Admob, false, false); }));
}

// One outcome of a rewarded show. A close pays only when the reward was earned first, whatever
// the provider: an ad closed early earns nothing.
void AdManager::RewardEnded(AdProvider provider, bool earned, bool shown) {
    const std::string tag = Tag(provider);
    // The reward is paid as soon as it is earned, without waiting for the close. rewardEarned
    // stays true after this branch and is cleared when the close or failure comes in.
    if (earned) {
        rewardEarned = true;
        Report(RewardStatus, "Reward " + tag + " earned.", rewardPlacement);
        fullScrnAdClosed = engine::Time::time();
        videoIdIndexAdmob = 0;
        videoIdIndexMax = 0;
        videoReqDis.Cancel();
        if (provider == AdProvider::Max) {
            Analytics(AdAnalytics::Event::Ad_RewardReceived, Label(provider));
        }
        CallReward(true);
        // The direct ad is still on screen at this point, and LoadRewardedAd may destroy the held
        // ad to make room for a new one. Its reload therefore waits for the close, while mediation
        // can start loading now.
        if (provider == AdProvider::Max) {
            LoadRewardedAd();
        }
        return;
    }
    if (shown) {
        Report(RewardStatus, "Reward " + tag + " hidden.", rewardPlacement);
        fullScrnAdClosed = engine::Time::time();
        if (provider == AdProvider::Admob) {
            videoIdIndexAdmob = 0;
            videoIdIndexMax = 0;
        }
        Analytics(AdAnalytics::Event::AdShow_Reward_WithTime, Label(provider));
        // An early close finds rewardEarned false and answers false. After a reward the callback
        // has already been used, so CallReward returns without a second result.
        CallReward(rewardEarned);
    } else {
        Report(RewardStatus, "Reward " + tag + " show failed.", rewardPlacement);
        CallReward(false);
    }
    // Cleared so that a reward from this show cannot pay for the next one.
    rewardEarned = false;
    videoReqDis.Cancel();
    LoadRewardedAd();
}

void AdManager::DestroyRewarded() {
    rewardedLinks.clear();
    videoReqDis.Cancel();
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
}

bool AdManager::IsVideoLoaded() const {
    // Also false before SetSdkData has run, to match the same test in ShowRewardAd.
    if (!useVideo || !sdkDataSet) {
        return false;
    }
    if (isSdkInitMax && rewardProvider == AdProvider::Max) {
        return mediation->IsAdReady(AdFormat::Rewarded, VideoAdIdMax());
    }
    if (isSdkInitAdmob && rewardProvider == AdProvider::Admob) {
        return rewardedAd && rewardedAd->CanShowAd();
    }
    return false;
}

void AdManager::ShowRewardAd(const std::string& adPath, AdCallback callback) {
    Emit("AdManager.ShowRewardAd", json::array({adPath}));
    // Reports, announces and answers false in one place. The toast is used just when a network is
    // in place but its ad is not ready, where trying again soon may help; a format that is
    // switched off shows none.
    auto refuse = [&](const std::string& why, bool toast) {
        Report(RewardStatus, why, adPath);
        Emit("AdManager.RewardResult", json::array({adPath, false}));
        if (toast) {
            // The overlay may not exist, in which case the refusal goes on without a message on
            // screen.
            if (ToastOverlay* overlay = ToastOverlay::Current()) {
                overlay->toasts().Show("Ad Loading", 500.0f);
            }
        }
        if (callback) {
            callback(false);
        }
    };
    if (!useVideo || !sdkDataSet) {
        refuse("Reward refused: switched off.", false);
        return;
    }
    if (rewardCallback) {
        refuse("Reward refused: another is showing.", false);
        return;
    }
    // The direct network is the starting value and only the mediation branch changes it; when
    // neither network has an ad, the last branch returns before the value is used.
    AdProvider provider = AdProvider::Admob;
    if (isSdkInitMax && rewardProvider == AdProvider::Max) {
        if (!mediation->IsAdReady(AdFormat::Rewarded, VideoAdIdMax())) {
            refuse("Reward Max not ready.", true);
            // The mediation platform names a failed load by its code only.
            RewardNotReady("", "MAX");
            LoadRewardedAd();
            return;
        }
        provider = AdProvider::Max;
    } else if (isSdkInitAdmob && rewardProvider == AdProvider::Admob) {
        if (!rewardedAd || !rewardedAd->CanShowAd()) {
            refuse("Reward Admob not ready.", true);
            // The reason for the last failed direct load goes to analytics before the new load
            // starts. It is empty when no load has failed since the last success.
            RewardNotReady(directRewardError, "Admob");
            LoadRewardedAd();
            return;
        }
    } else {
        refuse("Reward both failed to load..", false);
        return;
    }
    // Held even when empty: a held callback is what marks a show as under way.
    rewardCallback = callback ? std::move(callback) : AdCallback([](bool) {});
    rewardPlacement = adPath;
    // Reset before the show is posted, so an early close of this ad cannot be paid by an older
    // reward.
    rewardEarned = false;
    KeepProgress();
    videoShowDis.Cancel();
    // Armed before posting, as for interstitials, so a request stuck at the gate is also answered
    // in the end.
    ArmShowTimeout(true, adPath);
    videoShowDis = Post([this, provider, adPath] {
        Report(RewardStatus, "Reward " + std::string(Tag(provider)) + " showing.", adPath);
        fullScrnAdClosed = engine::Time::time();
        if (provider == AdProvider::Max) {
            mediation->ShowAd(AdFormat::Rewarded, VideoAdIdMax());
        } else if (rewardedAd) {
            engine::LifeWatch alive = Watch();
            // The direct network hands over its reward through the callback given to Show, while
            // mediation uses an event. Both end in RewardEnded, so the payment rule is in one
            // place.
            rewardedAd->Show([this, alive] {
                if (alive.Alive()) {
                    RewardEnded(AdProvider::Admob, true, true);
                }
            });
        }
    });
    videoIdIndexAdmob = 0;
    videoIdIndexMax = 0;
    // A rewarded ad also pushes back the next interstitial, so the player does not get two
    // full-screen ads in quick succession.
    RestartGaps(provider == AdProvider::Max ? MediationD : DirectD);
    Analytics(AdAnalytics::Event::Ad_VideoTimerStart, Label(provider));
}

// --- app open --------------------------------------------------------------------------------

void AdManager::CreateAppOpen() {
    if (HeldForConsent(&AdManager::CreateAppOpen)) {
        return;
    }
    if (!appOpenByRemote || !useAppOpen) {
        return;
    }
    if (isSdkInitMax) {
        LinkMediationAppOpen();
    }
    LoadAppOpen();
}

void AdManager::LinkMediationAppOpen() {
    // Linked once, like the other mediation formats, to keep each event from being handled twice.
    if (appOpenLinked) {
        return;
    }
    appOpenLinked = true;
    engine::MediationAdEvents& events = mediation->Events(AdFormat::AppOpen);
    engine::LifeWatch alive = Watch();
    mediationLinks.emplace_back(events.OnAdLoaded.Subscribe(alive, [this](std::string) {
        Report(appopenStatus, "AppOpen Max loaded.");
        appOpenProvider = AdProvider::Max;
    }));
    mediationLinks.emplace_back(
        events.OnAdLoadFailed.Subscribe(alive, [this](std::string, int code) {
            Report(appopenStatus, "AppOpen Max load failed: " + std::to_string(code));
            // App-open loads use the networks in the opposite order, the direct one first, so here
            // the end of the mediation list closes the round. With two direct ids and one
            // mediation id, the third failure sets both indexes to 0 and waits appOpenLongD before
            // the direct list is tried again.
            const float delay = AdvanceIndex(appOpenIndexMax, appOpenIndexAdmob,
                                             idsSoMax.AppOpenIds().size(), 3.0f, appOpenLongD);
            appOpenRetry.Cancel();
            appOpenRetry = Later(delay, &AdManager::LoadAppOpen);
        }));
    mediationLinks.emplace_back(events.OnAdRevenuePaid.Subscribe(
        alive, [this](std::string unit, engine::MediationRevenue r) {
            Revenue(r.revenueUsd, "usd", unit, "appopen", "max", "AppOpen", "MAX");
        }));
    // No reload is started from here, because ShowAppOpen already schedules one two seconds after
    // a mediation show.
    mediationLinks.emplace_back(events.OnAdHidden.Subscribe(alive, [this](std::string) {
        Report(appopenStatus, "AppOpen Max hidden.");
        fullScrnAdClosed = engine::Time::time();
    }));
}

void AdManager::LoadAppOpen() {
    if (!adsRequestable) {
        return;
    }
    if (!appOpenByRemote || !useAppOpen) {
        return;
    }
    const std::size_t directCount = idsSoAdmob.AppOpenIds().size();
    // An empty or used-up direct list fails this test and leaves the load to mediation.
    if (isSdkInitAdmob && appOpenIndexAdmob < static_cast<int>(directCount)) {
        DestroyAppOpen();
        appOpenReqDis.Cancel();
        appOpenReqDis = Post([this] {
            Report(appopenStatus, "AppOpen Admob loading.");
            engine::LifeWatch alive = Watch();
            direct->LoadFullScreenAd(AdFormat::AppOpen, AppOpenIdAdmob(), appOrientation,
                                     [this, alive](auto ad, auto error) {
                                         if (alive.Alive()) {
                                             OnAppOpenAdmobLoaded(std::move(ad), std::move(error));
                                         }
                                     });
        });
    } else if (isSdkInitMax && !idsSoMax.AppOpenIds().empty()) {
        LinkMediationAppOpen();
        appOpenReqDis.Cancel();
        appOpenReqDis = Post([this] {
            Report(appopenStatus, "AppOpen Max loading.");
            mediation->LoadAd(AdFormat::AppOpen, AppOpenIdMax());
        });
    }
}

void AdManager::OnAppOpenAdmobLoaded(std::shared_ptr<engine::DirectFullScreenAd> ad,
                                     std::optional<engine::AdError> error) {
    appOpenReqDis.Cancel();
    if (error || !ad) {
        Report(appopenStatus,
               "AppOpen Admob load failed: " + std::to_string(error ? error->code : 0));
        // Raised without wrapping, so that running past the end of the direct list is what hands
        // the next load to mediation.
        ++appOpenIndexAdmob;
        appOpenRetry.Cancel();
        appOpenRetry = Later(3.0f, &AdManager::LoadAppOpen);
        return;
    }
    Report(appopenStatus, "AppOpen Admob loaded.");
    appOpenProvider = AdProvider::Admob;
    appOpenAd = ad;
    appOpenLinks.clear();
    engine::LifeWatch alive = Watch();
    appOpenLinks.emplace_back(ad->OnAdPaid.Subscribe(alive, [this](engine::AdValue value) {
        Revenue(value.value, value.currencyCode, "", "appopen", "admob", "AppOpen", "Admob");
    }));
    appOpenLinks.emplace_back(ad->OnAdFullScreenContentClosed.Subscribe(alive, [this] {
        Report(appopenStatus, "AppOpen Admob hidden.");
        fullScrnAdClosed = engine::Time::time();
        engine::Time::SetTimeScale(1.0f);
        // A completed show clears earlier failures, so the load started here begins with the first
        // direct id.
        appOpenIndexAdmob = 0;
        appOpenIndexMax = 0;
        LoadAppOpen();
    }));
    appOpenLinks.emplace_back(ad->OnAdFullScreenContentFailed.Subscribe(
        alive, [this](engine::AdError) { AppOpenAdmobFailedToShow(); }));
}

void AdManager::AppOpenAdmobFailedToShow() {
    Report(appopenStatus, "AppOpen Admob show failed.");
    // A failed show wraps the index, unlike a failed load: after the last direct id it starts that
    // list again, after the long delay, instead of moving on to mediation.
    const float delay = AdvanceIndex(appOpenIndexAdmob, appOpenIndexMax,
                                     idsSoAdmob.AppOpenIds().size(), 3.0f, appOpenLongD);
    appOpenRetry.Cancel();
    appOpenRetry = Later(delay, &AdManager::LoadAppOpen);
}

void AdManager::DestroyAppOpen() {
    appOpenLinks.clear();
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
}

bool AdManager::IsAppOpenLoaded() const {
    // The network that loaded last decides, as in ShowAppOpen.
    if (isSdkInitAdmob && appOpenProvider == AdProvider::Admob) {
        return appOpenAd && appOpenAd->CanShowAd();
    }
    if (isSdkInitMax && appOpenProvider == AdProvider::Max) {
        return mediation->IsAdReady(AdFormat::AppOpen, AppOpenIdMax());
    }
    return false;
}

// Never over a level being played, over another full-screen ad, or in a new player's first
// minutes: an app-open ad greets a returning player at a quiet moment only.
void AdManager::ShowAppOpen() {
    if (!sdkDataSet || !appOpenByRemote || !useAppOpen) {
        return;
    }
    // After an ad closed at second 100, a call at 102.5 is turned away and one at 103 may go on.
    // This return sends no status, so the frequent calls on resume stay quiet.
    if (engine::Time::time() - fullScrnAdClosed < AppOpenQuietSeconds) {
        return;
    }
    // A held interstitial or reward callback means that such an ad is under way. levelInPlay is
    // optional, and when it is not set no level is assumed.
    if (isFirstTime || InterCallback || rewardCallback || (levelInPlay && levelInPlay())) {
        Report(appopenStatus, "AppOpen held back: not now.");
        return;
    }
    if (isSdkInitAdmob && appOpenProvider == AdProvider::Admob) {
        if (appOpenAd && appOpenAd->CanShowAd()) {
            Report(appopenStatus, "AppOpen Admob showing.");
            KeepProgress();
            // Set before showing, so the foreground event that may follow falls within the quiet
            // time. App-open ads are shown directly and do not pass through the gate.
            fullScrnAdClosed = engine::Time::time();
            Analytics(AdAnalytics::Event::AdShow_AppOpen, "Admob");
            appOpenAd->Show();
            return;
        }
        // Nothing ready to show is treated as a failure: the index moves on and a new load is
        // scheduled for the next opportunity.
        const float delay = AdvanceIndex(appOpenIndexAdmob, appOpenIndexMax,
                                         idsSoAdmob.AppOpenIds().size(), 5.0f, appOpenLongD);
        appOpenRetry.Cancel();
        appOpenRetry = Later(delay, &AdManager::LoadAppOpen);
        return;
    }
    if (isSdkInitMax && appOpenProvider == AdProvider::Max) {
        if (mediation->IsAdReady(AdFormat::AppOpen, AppOpenIdMax())) {
            Report(appopenStatus, "AppOpen Max showing.");
            KeepProgress();
            fullScrnAdClosed = engine::Time::time();
            Analytics(AdAnalytics::Event::AdShow_AppOpen, "max");
            // Must come before the indexes are reset, because AppOpenIdMax reads the current index
            // and has to name the unit that was just checked.
            mediation->ShowAd(AdFormat::AppOpen, AppOpenIdMax());
            appOpenIndexAdmob = 0;
            appOpenIndexMax = 0;
            appOpenRetry.Cancel();
            appOpenRetry = Later(2.0f, &AdManager::LoadAppOpen);
            return;
        }
        ++appOpenIndexMax;
        appOpenRetry.Cancel();
        appOpenRetry = Later(5.0f, &AdManager::LoadAppOpen);
        return;
    }
    Report(appopenStatus, "AppOpen both failed to load...");
}

// --- banners ---------------------------------------------------------------------------------

AdManager::StripBanner& AdManager::Strip(Slot slot) {
    return slot == Slot::Top ? top : bottom;
}

void AdManager::LinkMediationBanners() {
    // Strip banners and the medium rectangle are linked together here. Several create and load
    // paths call this, and the flag keeps the handlers single.
    if (bannersLinked) {
        return;
    }
    bannersLinked = true;
    engine::LifeWatch alive = Watch();
    engine::MediationAdEvents& strips = mediation->Events(AdFormat::Banner);
    // The mediation platform has one set of events for both strips, so the unit id decides which
    // strip an event belongs to. It is compared with the ids now in use; an id that matches
    // neither is ignored, and if both strips had the same id the top one would win.
    auto slotOf = [this](const std::string& unit) -> std::optional<Slot> {
        if (unit == TopBanIdMax()) {
            return Slot::Top;
        }
        if (unit == BtmBanIdMax()) {
            return Slot::Bottom;
        }
        return std::nullopt;
    };
    mediationLinks.emplace_back(
        strips.OnAdLoaded.Subscribe(alive, [this, slotOf](std::string unit) {
            if (auto slot = slotOf(unit)) {
                StripBannerResult(*slot, AdProvider::Max, true);
            }
        }));
    mediationLinks.emplace_back(
        strips.OnAdLoadFailed.Subscribe(alive, [this, slotOf](std::string unit, int) {
            if (auto slot = slotOf(unit)) {
                StripBannerResult(*slot, AdProvider::Max, false);
            }
        }));
    mediationLinks.emplace_back(strips.OnAdRevenuePaid.Subscribe(
        alive, [this, slotOf](std::string unit, engine::MediationRevenue r) {
            // An empty optional compares unequal to both slots, so revenue for an unknown unit is
            // not reported here.
            if (slotOf(unit) == Slot::Top) {
                Revenue(r.revenueUsd, "usd", unit, "banner", r.networkName, "TopBanner", "MAX");
            } else if (slotOf(unit) == Slot::Bottom) {
                Revenue(r.revenueUsd, "USD", unit, "Banner", "max", "BtmBanner", "MAX");
            }
        }));
    // There is a single medium rectangle, so its events need no look-up by unit.
    engine::MediationAdEvents& mrec = mediation->Events(AdFormat::MediumRectangle);
    mediationLinks.emplace_back(mrec.OnAdLoaded.Subscribe(
        alive, [this](std::string) { CustBannerResult(AdProvider::Max, true); }));
    mediationLinks.emplace_back(mrec.OnAdLoadFailed.Subscribe(
        alive, [this](std::string, int) { CustBannerResult(AdProvider::Max, false); }));
    mediationLinks.emplace_back(
        mrec.OnAdRevenuePaid.Subscribe(alive, [this](std::string unit, engine::MediationRevenue r) {
            Revenue(r.revenueUsd, "USD", unit, "CustBanner", "max", "CustomBanner", "MAX");
        }));
}

void AdManager::CreateTopBannerView() {
    if (HeldForConsent(&AdManager::CreateTopBannerView)) {
        return;
    }
    if (bannerByRemoteConfig && useTopBanner) {
        CreateStripBannerView(Slot::Top);
    }
}

void AdManager::CreateBtmBannerView() {
    if (HeldForConsent(&AdManager::CreateBtmBannerView)) {
        return;
    }
    if (bannerByRemoteConfig && useBtmBanner) {
        CreateStripBannerView(Slot::Bottom);
    }
}

// Prepares the strip on each network that has started, not just on one, so a failed load can fall
// over to the other. It ends by starting a load.
void AdManager::CreateStripBannerView(Slot slot) {
    StripBanner& strip = Strip(slot);
    if (isSdkInitMax) {
        const std::string unit = slot == Slot::Top ? TopBanIdMax() : BtmBanIdMax();
        mediation->CreateBanner(
            unit, slot == Slot::Top ? engine::AdAnchor::TopCenter : engine::AdAnchor::BottomCenter);
        // The background is fully transparent, so the part of the strip that the ad does not fill
        // leaves the game visible.
        mediation->SetBannerBackgroundColor(unit, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        mediation->SetBannerWidth(unit, 380.0f);
        LinkMediationBanners();
    }
    if (isSdkInitAdmob) {
        // The old direct view and its subscriptions go first, or two views would sit in the same
        // place.
        DestroyStripBanner(slot);
        const std::string unit = slot == Slot::Top ? TopBanIdAdmob() : BtmBanIdAdmob();
        strip.view = direct->CreateBannerView(
            unit, engine::BannerSize::Standard,
            engine::AdPosition{slot == Slot::Top ? engine::AdAnchor::Top : engine::AdAnchor::Bottom,
                               0, 0});
        engine::LifeWatch alive = Watch();
        strip.links.emplace_back(strip.view->OnBannerAdLoaded.Subscribe(
            alive, [this, slot] { StripBannerResult(slot, AdProvider::Admob, true); }));
        strip.links.emplace_back(strip.view->OnBannerAdLoadFailed.Subscribe(
            alive,
            [this, slot](engine::AdError) { StripBannerResult(slot, AdProvider::Admob, false); }));
        strip.links.emplace_back(
            strip.view->OnAdPaid.Subscribe(alive, [this, slot](engine::AdValue value) {
                if (slot == Slot::Top) {
                    Revenue(value.value, value.currencyCode, "", "top_banner", "admob", "TopBanner",
                            "Admob");
                } else {
                    Revenue(value.value, value.currencyCode, "", "Banner", "Admob", "BtmBanner",
                            "Admob");
                }
            }));
    }
    LoadStripBanner(slot);
}

void AdManager::LoadTopBanner() {
    LoadStripBanner(Slot::Top);
}

void AdManager::LoadBtmBanner() {
    LoadStripBanner(Slot::Bottom);
}

// Strip banners try the direct network first and mediation once the direct index has passed its
// list.
void AdManager::LoadStripBanner(Slot slot) {
    if (!adsRequestable) {
        return;
    }
    StripBanner& strip = Strip(slot);
    const std::size_t directCount =
        (slot == Slot::Top ? idsSoAdmob.TopBannerIds() : idsSoAdmob.BtmBannerIds()).size();
    if (isSdkInitAdmob && strip.indexAdmob < static_cast<int>(directCount)) {
        // Creating the view ends in a call back to this method. The loop stops there, because the
        // view then exists and the second pass goes on to the request.
        if (!strip.view) {
            CreateStripBannerView(slot);
            return;
        }
        strip.reqDis.Cancel();
        strip.reqDis = Post([this, slot] {
            // The strip is looked up again when the gate runs the request, since the view may have
            // been destroyed while it waited.
            if (StripBanner& s = Strip(slot); s.view) {
                s.view->LoadAd();
            }
        });
    } else if (isSdkInitMax) {
        strip.reqDis.Cancel();
        strip.reqDis = Post([this, slot] {
            mediation->LoadBanner(slot == Slot::Top ? TopBanIdMax() : BtmBanIdMax());
        });
    }
}

void AdManager::StripBannerResult(Slot slot, AdProvider provider, bool loaded) {
    StripBanner& strip = Strip(slot);
    engine::Event<std::string>& channel = slot == Slot::Top ? TopBanStatus : BtmBanStatus;
    const std::string name = slot == Slot::Top ? "Top-Ban " : "Btm-Ban ";
    strip.reqDis.Cancel();
    if (loaded) {
        strip.provider = provider;
        strip.loaded = true;
        Report(channel, name + Tag(provider) + " loaded.");
        // A banner the game has not asked for stays off the screen, so it never covers the
        // buttons under it; one it asked for before any had loaded shows now.
        if (provider == AdProvider::Admob && strip.view && !strip.wanted) {
            strip.view->Hide();
        } else if (provider == AdProvider::Max && strip.wanted) {
            mediation->ShowBanner(slot == Slot::Top ? TopBanIdMax() : BtmBanIdMax());
        }
        return;
    }
    Report(channel, name + Tag(provider) + " load failed.");
    strip.retry.Cancel();
    if (provider == AdProvider::Admob) {
        // Left unwrapped so that the end of the direct list leads to mediation. With one direct
        // id, one failure makes the index 1 and the next attempt goes there if mediation has
        // started.
        ++strip.indexAdmob;
        strip.retry =
            engine::Scheduler::Invoke(Watch(), 3.0f, [this, slot] { LoadStripBanner(slot); });
        return;
    }
    const std::size_t maxCount =
        (slot == Slot::Top ? idsSoMax.TopBannerIds() : idsSoMax.BtmBannerIds()).size();
    // Mediation is the last stop for strips, so running through its list resets both indexes and
    // brings in the strip's own long delay.
    const float delay = AdvanceIndex(strip.indexMax, strip.indexAdmob, maxCount, 3.0f,
                                     slot == Slot::Top ? topBanLongD : btmBanLongD);
    strip.retry =
        engine::Scheduler::Invoke(Watch(), delay, [this, slot] { LoadStripBanner(slot); });
}

void AdManager::ShowTopBannar() {
    if (bannerByRemoteConfig && useTopBanner) {
        ShowStripBanner(Slot::Top);
    }
}

void AdManager::ShowBtmBannar() {
    if (bannerByRemoteConfig && useBtmBanner) {
        ShowStripBanner(Slot::Bottom);
    }
}

// Shows the strip from the network that loaded last. A successful call also cancels the pending
// load and puts both indexes back to 0.
void AdManager::ShowStripBanner(Slot slot) {
    StripBanner& strip = Strip(slot);
    // Recorded before anything else, so the wish outlives a failed attempt: StripBannerResult
    // reads it when a banner loads later.
    strip.wanted = true;
    AdProvider shownBy = AdProvider::Admob;
    if (isSdkInitAdmob && strip.provider == AdProvider::Admob) {
        if (strip.view) {
            strip.view->Show();
        }
    } else if (isSdkInitMax && strip.provider == AdProvider::Max) {
        mediation->ShowBanner(slot == Slot::Top ? TopBanIdMax() : BtmBanIdMax());
        shownBy = AdProvider::Max;
    } else {
        if (slot == Slot::Top) {
            DoDebug("Top-Banner Not avail by both=>");
            Report(TopBanStatus, "Top-Ban not loaded by both.");
        } else {
            DoDebug("Btm-Banner Not avail by both=>");
            Report(BtmBanStatus, "Btm-Ban not loaded by both.");
        }
        return;
    }
    Analytics(AdAnalytics::Event::AdShow_Banner, Label(shownBy));
    Emit("AdManager.ShowBanner", json::array({slot == Slot::Top ? "Top" : "Bottom"}));
    strip.reqDis.Cancel();
    strip.indexAdmob = 0;
    strip.indexMax = 0;
}

// Hiding checks just whether the strip is in use, not the remote switch, so a banner already on
// screen can be removed after that switch is turned off.
void AdManager::HideTopBannar() {
    if (useTopBanner) {
        HideStripBanner(Slot::Top);
    }
}

void AdManager::HideBtmBannar() {
    if (useBtmBanner) {
        HideStripBanner(Slot::Bottom);
    }
}

void AdManager::HideStripBanner(Slot slot) {
    StripBanner& strip = Strip(slot);
    strip.wanted = false;
    // Both networks are told to hide, whichever loaded last, because an earlier banner of the
    // other one may still be up.
    if (isSdkInitAdmob && strip.view) {
        strip.view->Hide();
    }
    if (isSdkInitMax) {
        mediation->HideBanner(slot == Slot::Top ? TopBanIdMax() : BtmBanIdMax());
    }
    Report(slot == Slot::Top ? TopBanStatus : BtmBanStatus,
           slot == Slot::Top ? "Top-Ban hide." : "Btm-Banner hide...");
    strip.reqDis.Cancel();
}

void AdManager::DestroyTopBannerAd() {
    DestroyStripBanner(Slot::Top);
}

void AdManager::DestroyBtmBannerAd() {
    DestroyStripBanner(Slot::Bottom);
}

// Releases the direct view alone; the mediation banner is left as it is. The wanted flag and the
// indexes are kept, so a strip that is created again remembers whether the game asked for it.
void AdManager::DestroyStripBanner(Slot slot) {
    StripBanner& strip = Strip(slot);
    strip.links.clear();
    if (strip.view) {
        strip.view->Destroy();
        strip.view.reset();
    }
    strip.loaded = false;
}

void AdManager::CreateCustBannerView() {
    if (HeldForConsent(&AdManager::CreateCustBannerView)) {
        return;
    }
    // The custom banner has no remote switch, so useBigBanner alone decides.
    if (!useBigBanner) {
        return;
    }
    if (isSdkInitMax) {
        LinkMediationBanners();
    }
    if (isSdkInitAdmob) {
        DestroyCustBannerAd();
        _custBannerView = direct->CreateBannerView(
            CustomBanIdAdmob(), engine::BannerSize::MediumRectangle, settings.customBannerPos);
        engine::LifeWatch alive = Watch();
        custLinks.emplace_back(_custBannerView->OnBannerAdLoaded.Subscribe(
            alive, [this] { CustBannerResult(AdProvider::Admob, true); }));
        custLinks.emplace_back(_custBannerView->OnBannerAdLoadFailed.Subscribe(
            alive, [this](engine::AdError) { CustBannerResult(AdProvider::Admob, false); }));
        custLinks.emplace_back(
            _custBannerView->OnAdPaid.Subscribe(alive, [this](engine::AdValue value) {
                Revenue(value.value, value.currencyCode, "", "CustomBanner", "Admob",
                        "CustomBanner", "Admob");
            }));
    }
    LoadCustBanner();
}

void AdManager::LoadCustBanner() {
    if (!adsRequestable) {
        return;
    }
    if (!useBigBanner) {
        return;
    }
    // This format prefers mediation while its list lasts, the reverse of the strip banners. The
    // rectangle is requested by creating it at its configured position.
    if (isSdkInitMax && custBanIndexMax < static_cast<int>(idsSoMax.BigBannerIds().size())) {
        LinkMediationBanners();
        custBannerReqDis.Cancel();
        custBannerReqDis =
            Post([this] { mediation->CreateMRec(CustomBanIdMax(), settings.mrecBannerPos); });
    } else if (isSdkInitAdmob) {
        // The create step calls back here once the view exists, and the request is then posted on
        // that second pass.
        if (!_custBannerView) {
            CreateCustBannerView();
            return;
        }
        custBannerReqDis.Cancel();
        custBannerReqDis = Post([this] {
            if (_custBannerView) {
                _custBannerView->LoadAd();
            }
        });
    }
}

void AdManager::CustBannerResult(AdProvider provider, bool loaded) {
    custBannerReqDis.Cancel();
    if (loaded) {
        custBanProvider = provider;
        custBanLoaded = true;
        Report(BigBanStatus, std::string("Big-Ban ") + Tag(provider) + " loaded.");
        // A loaded direct view is hidden in each case, since this banner keeps no wanted flag: it
        // appears when the game calls ShowCustBannar after the load.
        if (provider == AdProvider::Admob && _custBannerView) {
            _custBannerView->Hide();
        }
        return;
    }
    Report(BigBanStatus, std::string("Big-Ban ") + Tag(provider) + " load failed.");
    custRetry.Cancel();
    if (provider == AdProvider::Max) {
        // Left unwrapped so that the end of the mediation list leads to the direct network, whose
        // own list then closes the round through AdvanceIndex below.
        ++custBanIndexMax;
        custRetry = Later(2.0f, &AdManager::LoadCustBanner);
        return;
    }
    const float delay = AdvanceIndex(custBanIndexAdmob, custBanIndexMax,
                                     idsSoAdmob.BigBannerIds().size(), 2.0f, custBanLongD);
    custRetry = Later(delay, &AdManager::LoadCustBanner);
}

// The path names the place in the game that asked; it goes into the events and does not affect
// which banner is shown.
void AdManager::ShowCustBannar(const std::string& path) {
    if (!useBigBanner) {
        return;
    }
    if (isSdkInitMax && custBanProvider == AdProvider::Max) {
        custBannerReqDis.Cancel();
        mediation->ShowMRec(CustomBanIdMax());
        Analytics(AdAnalytics::Event::AdShow_CustBanner, "MAX");
    } else if (isSdkInitAdmob && custBanProvider == AdProvider::Admob) {
        if (_custBannerView) {
            _custBannerView->Show();
        }
        Analytics(AdAnalytics::Event::AdShow_CustBanner, "Admob");
        custBannerReqDis.Cancel();
    } else {
        Report(BigBanStatus, "Big-Banner both not showing...", path);
        return;
    }
    Emit("AdManager.ShowBanner", json::array({"Custom", path}));
    custBanIndexAdmob = 0;
    custBanIndexMax = 0;
}

// Hides the banner on both networks, without looking at the switches or at which one loaded last.
void AdManager::HideCustBannar() {
    if (_custBannerView) {
        _custBannerView->Hide();
    }
    if (isSdkInitMax) {
        mediation->HideMRec(CustomBanIdMax());
    }
    custBannerReqDis.Cancel();
}

void AdManager::DestroyCustBannerAd() {
    // Subscriptions and the pending request go before the view, so neither outlives it. The
    // mediation rectangle is not touched.
    custLinks.clear();
    custBannerReqDis.Cancel();
    if (_custBannerView) {
        _custBannerView->Destroy();
        _custBannerView.reset();
    }
    custBanLoaded = false;
}

// --- native ----------------------------------------------------------------------------------

void AdManager::CreateNativeAd() {
    if (HeldForConsent(&AdManager::CreateNativeAd)) {
        return;
    }
    // Native ads come from the direct network alone, so there is nothing to ask while it has not
    // started.
    if (!isSdkInitAdmob) {
        return;
    }
    engine::LifeWatch alive = Watch();
    // This request goes straight to the network instead of through the gate, so it needs its own
    // life check in the callback.
    direct->LoadNativeAd(NativeUnitId(), [this, alive](auto ad, auto error) {
        if (alive.Alive()) {
            OnNativeLoaded(std::move(ad), std::move(error));
        }
    });
}

void AdManager::OnNativeLoaded(std::shared_ptr<engine::DirectNativeAd> ad,
                               std::optional<engine::AdError> error) {
    if (ad && !error) {
        DoDebug("Native loaded :)=>");
        nativeStatus.Raise("Native loaded.");
        nativeAd = std::move(ad);
        return;
    }
    const int code = error ? error->code : 0;
    DoDebug("Native failed to load=> " + std::to_string(code));
    nativeStatus.Raise("Native load failed: " + std::to_string(code));
    nativeAd.reset();
    nativeRetryTimer.Cancel();
    // The first two failures each retry after 3 seconds and the third waits 30 seconds and clears
    // the count. A successful load leaves the count as it is.
    if (nativeRetry >= 2) {
        nativeRetry = 0;
        nativeRetryTimer = Later(30.0f, &AdManager::CreateNativeAd);
    } else {
        ++nativeRetry;
        nativeRetryTimer = Later(3.0f, &AdManager::CreateNativeAd);
    }
}

// Fills the given widgets from the loaded native ad, or hides them when there is none. Either
// pointer may be null, and the rest is then handled without it.
void AdManager::ShowNativeAd(engine::Image* image, engine::Text* headline) {
    if (isSdkInitAdmob && nativeAd) {
        const std::vector<engine::NativeImage> images = nativeAd->GetImageTextures();
        if (image && !images.empty()) {
            const engine::NativeImage& first = images.front();
            auto texture = engine::UITexture::Create(first.width, first.height,
                                                     engine::UITextureFormat::Rgba8, first.rgba);
            // If no texture could be made, the image keeps its earlier sprite but is still
            // activated and registered.
            if (texture) {
                image->SetSprite(engine::Sprite::Whole(texture));
            }
            image->SetActive(true);
            // The network is told which widget carries which part of the ad, so that it can tie
            // views and taps to it.
            nativeAd->RegisterIconImageView(image);
        }
        if (headline) {
            headline->SetText(nativeAd->GetHeadlineText());
            headline->SetActive(true);
            nativeAd->RegisterHeadlineTextView(headline);
        }
        Analytics(AdAnalytics::Event::AdShow_Native, "Admob");
        nativeStatus.Raise("Native shown.");
        return;
    }
    if (image) {
        image->SetActive(false);
    }
    if (headline) {
        headline->SetActive(false);
    }
    nativeStatus.Raise("Native not loaded.");
}

// --- device ----------------------------------------------------------------------------------

void AdManager::MuteAudio() {
    if (!mediation) {
        return;
    }
    // The running game's state comes first; before a GameManager exists the saved setting is used,
    // so early loads follow the player's choice too.
    const bool soundOn = GameManager::Exists() ? GameManager::Existing()->GetSoundState()
                                               : PlayerPrefsManager::GetSoundState();
    mediation->SetMuted(!soundOn);
}

int AdManager::GetDeviceRam() {
    // With no reader or no reading, ramSize keeps its last value, and that is what is logged and
    // returned.
    if (std::optional<std::uint64_t> bytes = memoryReader ? memoryReader() : std::nullopt) {
        // Bytes become whole megabytes, so 3221225472 bytes give 3072. The cap keeps a huge
        // reading within the range of int.
        ramSize = static_cast<int>(std::min<std::uint64_t>(*bytes / BytesPerMb, 1u << 30));
    }
    // Written into a buffer of its own: the reading repeats every few seconds.
    std::array<char, 48> message;
    // The longest possible text is 28 characters, well under the 48 in the buffer, so the returned
    // length is also the number of characters written.
    const int length =
        std::snprintf(message.data(), message.size(), "Available RAM: %dMB", ramSize);
    DoDebug(std::string_view(message.data(), static_cast<std::size_t>(length)));
    return ramSize;
}

void AdManager::CheckLowMemPanel() {
    engine::PrefsStore& prefs = engine::Prefs::Current();
    // Storing 0 under this key ends the check from inside: the repeating timer cancels itself at
    // its next run.
    if (prefs.GetInt(LowMemoryShowKey, 1) == 0) {
        lowMemoryCheck.Cancel();
        return;
    }
    GetDeviceRam();
    // An equal value counts as low: with a threshold of 200, a reading of 200 raises the event and
    // 201 does not. While memory stays low this repeats at each check, so the panel callback must
    // cope with being called again.
    if (prefs.GetFloat(LowMemoryKey, DefaultLowMemoryMb) >= static_cast<float>(ramSize)) {
        Emit("AdManager.LowMemory", json::array({ramSize}));
        if (lowMemoryPanel) {
            lowMemoryPanel();
        }
        Analytics(AdAnalytics::Event::LowMemory, "");
    }
}

void AdManager::QuitApp() {
    if (engine::Runtime::Exists()) {
        engine::Runtime::Current().RequestQuit();
    }
}

void AdManager::InspectAds() {
    if (direct) {
        direct->OpenAdInspector();
    }
}
