#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/flow/Singleton.h"

// Short vibration ticks for taps and arrivals, in four lengths, while the vibration switch is
// on. The switch reads off until the game object's first notification after enabling. Callers
// reach it with Existing(): a missing manager means no vibration, not a new manager.
class HapticsManager : public engine::Behaviour, public Singleton<HapticsManager> {
public:
    static constexpr std::string_view TypeName = "HapticsManager";

    void DoHaptics_Mini() { Tick(hapticsMini); }
    void DoHaptics_Short() { Tick(hapticsShort); }
    void DoHaptics_Medium() { Tick(hapticsMedium); }
    void DoHaptics_Heavy() { Tick(hapticsHeavy); }
    void OnHapticsUpdate(bool value) { hapticsOn = value; }

    bool IsHapticsOn() const { return hapticsOn; }
    std::int32_t GetMiniLength() const { return hapticsMini; }
    std::int32_t GetShortLength() const { return hapticsShort; }
    std::int32_t GetMediumLength() const { return hapticsMedium; }
    std::int32_t GetHeavyLength() const { return hapticsHeavy; }
    // Scene set-up: the lengths in milliseconds.
    void SetLengths(std::int32_t mini, std::int32_t shortTick, std::int32_t medium,
                    std::int32_t heavy);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Tick(std::int32_t milliseconds) const;

    bool hapticsOn = false;
    std::int32_t hapticsMini = 28;
    std::int32_t hapticsShort = 42;
    std::int32_t hapticsMedium = 54;
    std::int32_t hapticsHeavy = 68;
    engine::ScopedConnection hapticsConnection;
};
