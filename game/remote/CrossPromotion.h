#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "game/flow/Singleton.h"
#include "game/remote/CrossPromData.h"

struct RemoteSettings;

// The promoted game's page and icon. Once the remote values name the page, it is fetched, its
// og:image address is taken and the image downloaded; the pair is then offered to the
// cross-promotion button. Only http and https addresses are fetched; a failure is logged and
// leaves no icon. Nothing is retried; a later fetch simply starts again.
class CrossPromotion : public engine::Behaviour, public Singleton<CrossPromotion> {
public:
    static constexpr std::string_view TypeName = "CrossPromotion";
    static constexpr std::size_t MaxPageBytes = 4 * 1024 * 1024;
    static constexpr std::size_t MaxIconBytes = 2 * 1024 * 1024;
    static constexpr int MaxIconSide = 1024;

    // Raised when an icon arrived or was dropped for another fetch, so a button already shown
    // follows.
    static engine::Event<> OnCrossPromoChanged;

    void SetUseCrossPromo(bool value) { useCrossPromo = value; }
    void SetCrossUrl(std::string url) { crossUrl = std::move(url); }

    // Starts the fetch with the current crossUrl, dropping one still under way.
    void GetCrossPromoData();
    // The page and icon when both are there and cross-promotion is on, else nothing.
    CrossPromData GetCrossData() const;

    const std::string& CrossUrl() const { return crossUrl; }
    const std::string& IconUrl() const { return iconUrl; }
    // The snapshot's crossPromo member.
    nlohmann::json Snapshot() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoteDone(const RemoteSettings* settings);
    void PageArrived(const engine::HttpResponse& response);
    void IconArrived(const engine::HttpResponse& response);
    void Fail(std::string state, const std::string& message);

    bool useCrossPromo = true;
    std::string crossUrl;
    std::string iconUrl;
    std::shared_ptr<engine::UITexture> crossPromSp;
    std::string state = "idle";
    engine::HttpClient::RequestId request = 0;
    engine::ScopedConnection remoteDone;
};
