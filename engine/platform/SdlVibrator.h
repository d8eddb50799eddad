#pragma once

#include <SDL.h>

#include "engine/platform/Vibrator.h"

namespace engine {

// Vibration through SDL: the rumble of the first game controller that has one, or else the
// first haptic device that can rumble. Without either, HasVibrator is false and nothing happens.
class SdlVibrator final : public Vibrator {
public:
    SdlVibrator();
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    bool HasVibrator() const override;
    // Rumble always has a strength.
    bool HasAmplitudeControl() const override { return HasVibrator(); }

    // Looks for a device again; call when a controller or haptic device comes or goes.
    void Rescan();

private:
    void StartVibrating(int milliseconds, int amplitude) override;
    void StopVibrating() override;
    void Release();

    bool subsystems = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
};

}  // namespace engine
