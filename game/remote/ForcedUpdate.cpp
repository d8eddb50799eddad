/*
 * Compares this build's version number with the one in the remote settings and raises an event
 * when the build is behind. The button handler then opens the app's store page. Snapshot exposes
 * the numbers compared, the outcome and how often the store was opened.
 */
#include "game/remote/ForcedUpdate.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/haptics/HapticsManager.h"
#include "game/remote/AppIdentity.h"
#include "game/remote/RemoteConfigReader.h"

engine::Event<> ForcedUpdate::OnUpdateRequired;

void ForcedUpdate::Awake() {
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    remoteDone = RemoteConfigReader::OnRemoteConfigDone.Subscribe(
        Watch(), [this](const RemoteSettings* settings) { RemoteDone(settings); });
}

void ForcedUpdate::OnDestroy() {
    HandleOnDestroy(this);
}

// A reading that gave up compares nothing; the reading already fell back to this build's
// number for an empty or unreadable version.
void ForcedUpdate::RemoteDone(const RemoteSettings* settings) {
    // Without a version the earlier remoteVerCode stays and no comparison is made.
    if (settings == nullptr || !settings->remoteVerCode) {
        return;
    }
    remoteVerCode = *settings->remoteVerCode;
    CompareVersion();
}

void ForcedUpdate::CompareVersion() {
    // Equal versions need no update: with a local 12, a remote 12 or 11 does nothing and 13 raises
    // the event. Once updateRequired is set, later readings do not raise it again.
    if (!forceUpdateOn || updateRequired || localVerCode >= remoteVerCode) {
        return;
    }
    // Set before the event, so a listener that takes a snapshot already sees the update as
    // required.
    updateRequired = true;
    OnUpdateRequired.Raise();
}

void ForcedUpdate::UI_FU_Update() {
    if (HapticsManager* haptics = HapticsManager::Existing()) {
        haptics->DoHaptics_Medium();
    }
    if (AudioManager* audio = AudioManager::Existing()) {
        audio->PlaySound(SoundEffect::UiGenericButtonClick);
    }
    // Counts the openings that reported success, not the presses. Haptics and sound are optional
    // and do not hold this step back.
    if (urlOpener.OpenAppDetails(AppIdentity::PackageId)) {
        ++storeOpened;
    }
}

nlohmann::json ForcedUpdate::Snapshot() const {
    return {{"forceUpdateOn", forceUpdateOn},
            {"localVerCode", localVerCode},
            {"remoteVerCode", remoteVerCode},
            {"required", updateRequired},
            {"storeOpened", storeOpened}};
}
