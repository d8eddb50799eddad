/*
 * Sends one network probe at a time and shows or hides two offline panels by its result. The
 * routine started in Start and the panels' retry both go through ProbeNow, which raises
 * probePending; OnProbeAnswer lowers it, and the routine waits for that before it counts the next
 * interval. Only the registered instance builds panels and runs the routine.
 */
#include "game/meta/InternetCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/meta/NetworkAccess.h"

void InternetCheck::Awake() {
    // A later checker removes itself before it touches the shared flags, and its panels stay null.
    if (instance && instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    IsConnected = false;
    CheckInternet = true;
    auto tryAgain = [this] { ProbeNow(); };
    netPort = std::make_unique<OfflinePanel>("netPort", OfflinePanel::Layout::Portrait, Watch(),
                                             tryAgain);
    netLands = std::make_unique<OfflinePanel>("netLands", OfflinePanel::Layout::Landscape, Watch(),
                                              tryAgain);
}

void InternetCheck::Start() {
    if (instance.get() == this) {
        StartRoutine(ConnectivityLoop());
    }
}

void InternetCheck::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the checker that stays.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

bool InternetCheck::MayProbe() const {
    const NetworkAccess* access = NetworkAccess::Online();
    return CheckInternet && access != nullptr && access->Settings().internetCheck;
}

engine::Routine InternetCheck::ConnectivityLoop() {
    while (true) {
        if (MayProbe()) {
            ProbeNow();
            // The interval starts after the answer: with 5 seconds and an answer that takes 2,
            // probes start about 7 seconds apart.
            co_await engine::WaitUntil([this] { return !probePending; });
        }
        // Stands outside the condition so that the loop still yields while probing is off;
        // otherwise it would spin without end.
        co_await engine::RealSeconds(checkInterval);
    }
}

void InternetCheck::ProbeNow() {
    // Neither CheckInternet nor the internetCheck setting is asked here, so a retry works while
    // the periodic probes are off.
    const NetworkAccess* access = NetworkAccess::Online();
    if (probePending || access == nullptr) {
        return;
    }
    // Raised before the request, so an answer delivered inside Get would still leave it lowered.
    probePending = true;
    engine::HttpClient::Current().Get(
        Watch(), access->Settings().probeUrl,
        [this](const engine::HttpResponse& response) { OnProbeAnswer(response); });
}

void InternetCheck::OnProbeAnswer(const engine::HttpResponse& response) {
    probePending = false;
    ++probesFinished;
    IsConnected = response.Succeeded();
    if (IsConnected) {
        netPort->SetShown(false);
        netLands->SetShown(false);
        return;
    }
    // The orientation is read only when a probe fails, so turning the screen while offline swaps
    // the panels at the next failed probe.
    const bool portrait = engine::Screen::IsPortrait(CurrentOrientation());
    netPort->SetShown(portrait);
    netLands->SetShown(!portrait);
}

engine::ScreenOrientation InternetCheck::CurrentOrientation() const {
    if (!engine::UISystem::Exists()) {
        return engine::ScreenOrientation::Portrait;
    }
    const engine::Vector2& screen = engine::UISystem::Current().screenSize();
    return engine::Screen::Classify(SDL_ORIENTATION_UNKNOWN, static_cast<int>(screen.x),
                                    static_cast<int>(screen.y));
}

std::string InternetCheck::ShownPanel() const {
    if (netPort && netPort->IsShown()) {
        return netPort->Name();
    }
    if (netLands && netLands->IsShown()) {
        return netLands->Name();
    }
    return {};
}
