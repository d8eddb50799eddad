/*
 * Keeps the network settings and the online flag as one runtime service, which Online hands out
 * only when a runtime exists, the service was installed and its flag is set.
 */
#include "game/meta/NetworkAccess.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

void NetworkAccess::Install(const NetworkSettings& settings, bool online) {
    NetworkAccess& access = engine::Runtime::Current().services().Get<NetworkAccess>();
    access.settings = settings;
    access.online = online;
    if (online) {
        engine::HttpClient::Current().SetCaFile(settings.caFile);
    }
}

const NetworkAccess* NetworkAccess::Online() {
    if (!engine::Runtime::Exists()) {
        return nullptr;
    }
    const NetworkAccess* access = engine::Runtime::Current().services().Find<NetworkAccess>();
    return access != nullptr && access->online ? access : nullptr;
}
