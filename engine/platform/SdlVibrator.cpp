/*
 * Drives one rumble device at a time, held open between vibrations. Construction starts the SDL
 * subsystems and Rescan picks the device; at most one of the two handles is set, and starting and
 * stopping branch on which one it is.
 */
#include "engine/platform/SdlVibrator.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr Uint32 Subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

}  // namespace

// A failed start leaves the flag false, so Rescan opens nothing and the destructor does not quit
// subsystems that were never started.
SdlVibrator::SdlVibrator() {
    subsystems = SDL_InitSubSystem(Subsystems) == 0;
    if (!subsystems) {
        Log::Warning(std::string("Vibration is unavailable: ") + SDL_GetError());
        return;
    }
    Rescan();
}

SdlVibrator::~SdlVibrator() {
    Release();
    if (subsystems) {
        SDL_QuitSubSystem(Subsystems);
    }
}

void SdlVibrator::Release() {
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (haptic != nullptr) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
}

void SdlVibrator::Rescan() {
    // The old handle is closed first, so a device that has gone is dropped and the same one can be
    // picked again.
    Release();
    if (!subsystems) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate != nullptr && SDL_GameControllerHasRumble(candidate)) {
            controller = candidate;
        } else if (candidate != nullptr) {
            SDL_GameControllerClose(candidate);
        }
    }
    // Skipped altogether once a controller was chosen, which keeps the two handles exclusive.
    for (int i = 0; i < SDL_NumHaptics() && controller == nullptr && haptic == nullptr; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        // SDL needs the rumble effect initialised before SDL_HapticRumblePlay, so a device where
        // that fails is closed again.
        if (candidate != nullptr && SDL_HapticRumbleSupported(candidate) == SDL_TRUE &&
            SDL_HapticRumbleInit(candidate) == 0) {
            haptic = candidate;
        } else if (candidate != nullptr) {
            SDL_HapticClose(candidate);
        }
    }
}

bool SdlVibrator::HasVibrator() const {
    if (controller != nullptr) {
        // An unplugged controller keeps its handle until the next Rescan, hence the question to
        // SDL.
        return SDL_GameControllerGetAttached(controller) == SDL_TRUE;
    }
    return haptic != nullptr;
}

void SdlVibrator::StartVibrating(int milliseconds, int amplitude) {
    if (!HasVibrator()) {
        return;
    }
    if (controller != nullptr) {
        const auto strength = static_cast<Uint16>(amplitude * 257);  // 255 -> 0xFFFF
        SDL_GameControllerRumble(controller, strength, strength, static_cast<Uint32>(milliseconds));
    } else {
        // SDL takes a strength from 0 to 1 here: 51 / 255 gives 0.2.
        SDL_HapticRumblePlay(haptic, static_cast<float>(amplitude) / MaxAmplitude,
                             static_cast<Uint32>(milliseconds));
    }
}

void SdlVibrator::StopVibrating() {
    if (controller != nullptr) {
        SDL_GameControllerRumble(controller, 0, 0, 0);
    } else if (haptic != nullptr) {
        SDL_HapticRumbleStop(haptic);
    }
}

}  // namespace engine
