#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/flow/Singleton.h"
#include "game/remote/RemoteConfigRules.h"
#include "game/remote/RemoteConfigService.h"
#include "game/remote/RemoteSettings.h"

// Reads the remote values 3 s of game time after its first frame, retrying up to three times
// 2 s apart while they are not ready, applies them (the plain preferences it owns are written
// here) and then announces the end: with the settings, or with none when it gave up and no
// earlier answer is cached.
// The A/B group is settled the same way on request.
class RemoteConfigReader : public engine::Behaviour, public Singleton<RemoteConfigReader> {
public:
    static constexpr std::string_view TypeName = "RemoteConfigReader";
    static constexpr float FirstDelay = 3.0f;
    static constexpr float RetryDelay = 2.0f;
    static constexpr std::int32_t MaxRetries = 3;
    // The last answer that was ready, for a start whose service never answers.
    static constexpr const char* CacheKey = "RemoteConfigCache";

    // Raised once per run: the applied settings, or null after giving up. Listeners start the
    // ad manager from it.
    static engine::Event<const RemoteSettings*> OnRemoteConfigDone;
    // Told when the A/B group is settled: true with remote values, false without.
    static engine::Event<bool> GaAbTestCallback;

    void SetService(std::unique_ptr<RemoteConfigService> replacement) {
        service = std::move(replacement);
    }
    bool HasService() const { return service != nullptr; }
    void SetSwitches(const RemoteConfigRules::Switches& value) { switches = value; }

    void RemoteConfig();
    void AbTest();

    // The snapshot's remoteConfig member.
    nlohmann::json Snapshot() const;
    const std::optional<RemoteSettings>& Applied() const { return applied; }
    std::int32_t RemoteRecallCount() const { return remoteRecallCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(const RemoteValues& values, const std::string& source);
    void Store(const RemoteSettings& settings) const;

    std::unique_ptr<RemoteConfigService> service;
    RemoteConfigRules::Switches switches;
    std::int32_t remoteRecallCount = 0;
    std::int32_t abRecallCount = 0;
    std::optional<RemoteSettings> applied;
    std::string state = "waiting";
};
