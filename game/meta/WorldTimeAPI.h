#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/flow/Singleton.h"
#include "game/persistence/DateTime.h"

// The clock chest timers run on. Its base is the device's UTC clock (DeviceClock) at creation;
// "now" is that base advanced by the real time since start-up, so a later change of the device
// clock moves nothing and the game's time scale does not either.
class WorldTimeAPI : public engine::Behaviour, public Singleton<WorldTimeAPI> {
public:
    static constexpr std::string_view TypeName = "WorldTimeAPI";

    void Awake() override;
    void OnDestroy() override;

    DateTime GetUtcNow() const;
    bool IsTimeLoaded() const { return isTimeLoaded; }

private:
    DateTime initialUtcDateTime;
    bool isTimeLoaded = false;
};
