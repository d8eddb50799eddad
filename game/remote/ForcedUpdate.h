#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/platform/UrlOpener.h"
#include "game/flow/Singleton.h"

struct RemoteSettings;

// The forced update: once the remote values announce a build newer than this one, the update
// panel is required for the rest of the run; its button sends the player to the store.
class ForcedUpdate : public engine::Behaviour, public Singleton<ForcedUpdate> {
public:
    static constexpr std::string_view TypeName = "ForcedUpdate";

    // Raised once, when the panel becomes required.
    static engine::Event<> OnUpdateRequired;

    void SetForceUpdateOn(bool value) { forceUpdateOn = value; }
    void SetLocalVerCode(std::int32_t value) { localVerCode = value; }
    void SetRemoteVerCode(std::int32_t value) { remoteVerCode = value; }
    void SetUrlOpener(engine::UrlOpener opener) { urlOpener = std::move(opener); }

    // Requires the panel when forceUpdateOn and localVerCode < remoteVerCode; never lifts it.
    void CompareVersion();
    // The panel's button: medium vibration, the click sound, then the store's page of the game.
    void UI_FU_Update();

    bool UpdateRequired() const { return updateRequired; }
    std::int32_t LocalVerCode() const { return localVerCode; }
    std::int32_t RemoteVerCode() const { return remoteVerCode; }
    // The snapshot's update member.
    nlohmann::json Snapshot() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RemoteDone(const RemoteSettings* settings);

    bool forceUpdateOn = true;
    std::int32_t localVerCode = 0;
    std::int32_t remoteVerCode = 1;
    bool updateRequired = false;
    int storeOpened = 0;
    engine::UrlOpener urlOpener;
    engine::ScopedConnection remoteDone;
};
