/*
 * Passes tick requests on to the Android bridge while the last haptics notification said on. The
 * subscription lasts from OnEnable to OnDisable; disabling leaves hapticsOn at the last value
 * heard.
 */
#include "game/haptics/HapticsManager.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/haptics/AndroidHapticManagerNew.h"

void HapticsManager::Awake() {
    // A false result removes the whole game object, including other components on it, not just
    // this one.
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
    }
}

void HapticsManager::OnEnable() {
    hapticsConnection = GameManager::OnHapticsStateUpdate.Subscribe(
        Watch(), [this](bool value) { OnHapticsUpdate(value); });
}

void HapticsManager::OnDisable() {
    hapticsConnection.Disconnect();
}

void HapticsManager::OnDestroy() {
    HandleOnDestroy(this);
}

void HapticsManager::SetLengths(std::int32_t mini, std::int32_t shortTick, std::int32_t medium,
                                std::int32_t heavy) {
    hapticsMini = mini;
    hapticsShort = shortTick;
    hapticsMedium = medium;
    hapticsHeavy = heavy;
}

void HapticsManager::Tick(std::int32_t milliseconds) const {
    if (hapticsOn) {
        AndroidHapticManagerNew::Vibrate(milliseconds,
                                         AndroidHapticManagerNew::DefaultAmplitudeRequest);
    }
}
