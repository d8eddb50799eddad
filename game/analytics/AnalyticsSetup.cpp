/*
 * Puts the analytics and remote-configuration components on one object and picks which optional
 * parts each gets. The pipeline comes first, and the wrappers reach it later through its
 * singleton, not through a pointer handed over here. The queue depends on a folder, the transport
 * on network access with a collector address, the remote service on a values file or an address,
 * so a setup with none of these still has all its components.
 */
#include "game/analytics/AnalyticsSetup.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/analytics/FireManager.h"
#include "game/analytics/GaManager.h"
#include "game/analytics/HttpAnalyticsTransport.h"
#include "game/meta/NetworkAccess.h"
#include "game/remote/GameVersion.h"
#include "game/remote/HttpRemoteConfig.h"
#include "game/remote/LocalFileRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/remote/RemoteSettingsHandOff.h"

void AnalyticsSetup::Install(engine::GameObject& systems, const std::filesystem::path& dataFolder,
                             const std::filesystem::path& remoteValuesFile) {
    AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
    std::filesystem::path folder = dataFolder;
    if (folder.empty()) {
        folder = engine::SqlitePrefsStore::DefaultFolder().value_or(std::filesystem::path());
    }
    // With neither a given nor a default folder the queue is not opened, and events are only
    // announced.
    if (!folder.empty()) {
        pipeline.OpenQueue(folder);
    }
    // Off the network (or with no collector) the events stay queued for a later run.
    const NetworkAccess* access = NetworkAccess::Online();
    // The null test must stay first, as the address is read through the pointer.
    if (access != nullptr && !access->Settings().collectorUrl.empty()) {
        pipeline.SetTransport(
            std::make_unique<HttpAnalyticsTransport>(access->Settings().collectorUrl));
    }
    systems.AddComponent<GaManager>();
    systems.AddComponent<FireManager>();
    RemoteConfigReader& remote = systems.AddComponent<RemoteConfigReader>();
    RemoteConfigRules::Switches switches;
    switches.localVerCode = GameVersion::Android_BuildNumber;
    remote.SetSwitches(switches);
    RemoteSettingsHandOff& handOff = systems.AddComponent<RemoteSettingsHandOff>();
    // The values file wins even when the network and an address are there.
    if (!remoteValuesFile.empty()) {
        remote.SetService(std::make_unique<LocalFileRemoteConfig>(remoteValuesFile));
    } else if (access != nullptr && !access->Settings().remoteConfigUrl.empty()) {
        remote.SetService(std::make_unique<HttpRemoteConfig>(access->Settings().remoteConfigUrl));
    }
    // Without any service the reading can only give up, so the ads need not wait 9 s for it.
    if (remote.HasService()) {
        handOff.HoldAdsUntilDone();
    }
}
