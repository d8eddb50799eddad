/*
 * Holds back the app's events until a dependency check has answered, then turns game calls into
 * events for the pipeline. Start launches the check, which leaves its result in checkState; Update
 * picks it up, opens the gate dependencyChecked and sends the opening events. The public calls
 * test that gate first, so a call made too early is dropped, not kept for later.
 */
#include "game/analytics/FireManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/persistence/CustomPrefs.h"

namespace {
// Looks the pipeline up at each call instead of keeping a pointer; without one the event is
// silently dropped.
void Send(nlohmann::json event) {
    if (AnalyticsPipeline* pipeline = AnalyticsPipeline::Existing()) {
        pipeline->Record(std::move(event));
    }
}
}  // namespace

FireManager::~FireManager() {
    // Destroying a std::thread that is still joinable ends the process, so the join is repeated
    // here for an object that never got its OnDestroy.
    JoinWorker();
}

void FireManager::Awake() {
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
    }
}

void FireManager::Start() {
    if (workerThreads == engine::WorkerThreads::Unavailable) {
        checkState.store(RunCheck(dependencyCheck), std::memory_order_release);
        return;
    }
    // The check is copied into the thread, which then shares only checkState with the object; the
    // joins keep the object alive for that last store.
    worker = std::thread([this, check = dependencyCheck] {
        checkState.store(RunCheck(check), std::memory_order_release);
    });
}

FireManager::CheckState FireManager::RunCheck(const DependencyCheck& check) {
    try {
        return check() ? Available : Unavailable;
    } catch (...) {
        // An exception leaving a thread's function would end the process, so a throwing check, or
        // an empty one, counts as unavailable.
        return Unavailable;
    }
}

// The worker only sets the state; the frame acts on it, so the game's objects stay on the main
// thread and nothing needs a lock. The stand-in's check answers at once, and waiting for it on
// the first frame keeps the login at the same frame of every run.
void FireManager::Update() {
    JoinWorker();
    // Nothing here starts the check again, so an Unavailable answer keeps the gate shut.
    if (dependencyChecked || checkState.load(std::memory_order_acquire) != Available) {
        return;
    }
    if (debugOn) {
        engine::Log::Info("All Firebase dependencies resolved");
    }
    // Must be set before the call below: LoginEvent returns at once while it is false.
    dependencyChecked = true;
    InitializeAnalyics();
}

void FireManager::OnDestroy() {
    JoinWorker();
    HandleOnDestroy(this);
}

void FireManager::JoinWorker() {
    if (worker.joinable()) {
        worker.join();
    }
}

void FireManager::InitializeAnalyics() {
    if (debugOn) {
        engine::Log::Info("Analytics collection enabled");
    }
    Send(AnalyticsEvent::UserProperty("sign_up_method", "Google"));
    if (debugOn) {
        engine::Log::Info("Set user properties=>");
    }
    LoginEvent();
}

void FireManager::LoginEvent() {
    if (!dependencyChecked) {
        return;
    }
    Send(AnalyticsEvent::AppEvent("login", {}));
    if (debugOn) {
        engine::Log::Info("Login event sent");
    }
}

void FireManager::RevenuePaidEvent(double amount, const std::string& code, const std::string& adId,
                                   const std::string& adFormat, const std::string& networkName) {
    if (!dependencyChecked) {
        return;
    }
    Send(AnalyticsEvent::AppEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                    {"ad_source", networkName},
                                                    {"ad_unit_name", adId},
                                                    {"ad_format", adFormat},
                                                    {"value", amount},
                                                    {"currency", code}}));
}

void FireManager::CustomEvent(const std::string& name) {
    if (!dependencyChecked) {
        return;
    }
    Send(AnalyticsEvent::AppEvent(name, {}));
}

// Counts one more ad in the saved prefs and sends an event at the 10th, 25th, 50th and 100th. A
// limit of 0 means no limit. Calls before the gate opens are not counted.
void FireManager::Milestone(const char* counter, int limit, const char* prefix) {
    if (!dependencyChecked) {
        return;
    }
    // The count before this call: at the 10th ad seen is 9, 10 is stored and the prefix plus "10"
    // is sent. With a limit of 100 the counter stops at 101, as seen is then past the limit.
    const int seen = CustomPrefs::GetInt(counter, 0);
    if (limit > 0 && seen > limit) {
        return;
    }
    CustomPrefs::SetInt(counter, seen + 1);
    for (int mark : {10, 25, 50, 100}) {
        if (seen == mark - 1) {
            CustomEvent(prefix + std::to_string(mark));
        }
    }
}

void FireManager::InterSeen() {
    Milestone("FireInterAd", 100, "InterstitalAds_");
}

void FireManager::VideoSeen() {
    Milestone("FireVideoAd", 0, "RewardedAds_");
}
