/*
 * Fetches a promoted page, finds the icon address in its markup, downloads and decodes the icon,
 * and keeps the result for GetCrossData. The chain starts from the remote settings or a direct
 * call to GetCrossPromoData, and each callback starts the next step or ends in Fail. One request
 * field serves both downloads, so a new fetch can drop whichever is running. The state text
 * follows each step and shows up in Snapshot.
 */
#include "game/remote/CrossPromotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/meta/NetworkAccess.h"
#include "game/remote/OgImageExtractor.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/remote/RemoteConfigRules.h"

engine::Event<> CrossPromotion::OnCrossPromoChanged;

namespace {

// Caps the size of the answer, as the page and the icon each have their own limit: 4 MiB and 2
// MiB.
engine::HttpRequest LimitedGet(const std::string& url, std::size_t maxBytes) {
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.limits.maxAnswerBytes = maxBytes;
    return request;
}

}  // namespace

void CrossPromotion::Awake() {
    // An instance that is turned down destroys its object and returns before subscribing, so it
    // never starts a fetch.
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    remoteDone = RemoteConfigReader::OnRemoteConfigDone.Subscribe(
        Watch(), [this](const RemoteSettings* settings) { RemoteDone(settings); });
}

void CrossPromotion::OnDestroy() {
    HandleOnDestroy(this);
}

// The reading refused an address of another scheme already; an empty one means none.
void CrossPromotion::RemoteDone(const RemoteSettings* settings) {
    // Settings that carry no crossUrl leave the current page and icon alone. One that is present
    // but empty goes on, and the fetch then drops the old icon and ends in "no page".
    if (settings == nullptr || !useCrossPromo || !settings->crossUrl) {
        return;
    }
    crossUrl = *settings->crossUrl;
    GetCrossPromoData();
}

void CrossPromotion::GetCrossPromoData() {
    // The old request must go first, since its callback would write its page or icon over the
    // state of the new fetch.
    if (engine::HttpClient* client = engine::HttpClient::Find()) {
        client->Cancel(request);
    }
    request = 0;
    iconUrl.clear();
    // The icon of the page before must not stand for the next one.
    if (crossPromSp) {
        crossPromSp.reset();
        OnCrossPromoChanged.Raise();
    }
    if (crossUrl.empty()) {
        Fail("no page", "Cross-promo txt call failed=> no page address");
        return;
    }
    if (!RemoteConfigRules::IsWebAddress(crossUrl)) {
        Fail("refused",
             "Cross-promo txt call failed=> only http and https pages are fetched: " + crossUrl);
        return;
    }
    // Comes after the address checks, so a run kept off the network still reports a missing or
    // refused address as such.
    if (NetworkAccess::Online() == nullptr) {
        Fail("offline", "Cross-promo txt call failed=> this run stays off the network");
        return;
    }
    state = "fetching page";
    request = engine::HttpClient::Current().Send(
        Watch(), LimitedGet(crossUrl, MaxPageBytes),
        [this](const engine::HttpResponse& response) { PageArrived(response); });
}

void CrossPromotion::PageArrived(const engine::HttpResponse& response) {
    // The page request is over; the field is free for the icon request below.
    request = 0;
    if (!response.Succeeded()) {
        Fail("page failed", "Cross-promo txt call failed=> " + response.error);
        return;
    }
    iconUrl = OgImageExtractor::ExtractIconUrl(response.body);
    if (iconUrl.empty()) {
        Fail("no icon address", "Cross-promo icon-url extraction failed=>");
        return;
    }
    // The icon address comes out of the page's body, so it has to pass the same scheme rule as the
    // page address.
    if (!RemoteConfigRules::IsWebAddress(iconUrl)) {
        Fail("refused",
             "Cross-promo icon call failed=> only http and https images are fetched: " + iconUrl);
        return;
    }
    engine::Log::Info("Cross-promo icon url=> " + iconUrl);
    state = "fetching icon";
    request = engine::HttpClient::Current().Send(
        Watch(), LimitedGet(iconUrl, MaxIconBytes),
        [this](const engine::HttpResponse& response) { IconArrived(response); });
}

void CrossPromotion::IconArrived(const engine::HttpResponse& response) {
    request = 0;
    if (!response.Succeeded()) {
        Fail("icon failed", "Cross-promo icon call failed=> " + response.error);
        return;
    }
    std::string error;
    // The decoder is given 1024 as the limit for each side. A refusal leaves crossPromSp empty and
    // raises no event, since listeners heard of the old icon's removal when the fetch began.
    crossPromSp =
        engine::UITexture::DecodePngOrJpeg(response.body, MaxIconSide, MaxIconSide, error);
    if (!crossPromSp) {
        Fail("icon refused", "Cross-promo icon call failed=> " + error + ": " + iconUrl);
        return;
    }
    state = "ready";
    engine::Log::Info("Cross-promo icon ready=> " + std::to_string(crossPromSp->width()) + "x" +
                      std::to_string(crossPromSp->height()));
    OnCrossPromoChanged.Raise();
}

void CrossPromotion::Fail(std::string newState, const std::string& message) {
    state = std::move(newState);
    engine::Log::Warning(message);
}

CrossPromData CrossPromotion::GetCrossData() const {
    // The switch is read on each call, so turning cross-promotion off also hides an icon already
    // loaded. The returned pair shares the texture, which therefore outlives a later reset here
    // while a caller holds it.
    if (useCrossPromo && !crossUrl.empty() && crossPromSp) {
        return {crossUrl, crossPromSp};
    }
    return {};
}

nlohmann::json CrossPromotion::Snapshot() const {
    // Null until an icon has been decoded, then its size in pixels.
    nlohmann::json icon = nullptr;
    if (crossPromSp) {
        icon = {{"width", crossPromSp->width()}, {"height", crossPromSp->height()}};
    }
    return {{"state", state}, {"crossUrl", crossUrl}, {"iconUrl", iconUrl}, {"icon", icon}};
}
