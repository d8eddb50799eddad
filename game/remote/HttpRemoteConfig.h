#pragma once

#include <string>

#include "engine/core/LifeToken.h"
#include "game/remote/RemoteConfigService.h"

// The remote values fetched with a GET from the configuration address. A refresh sends a request
// unless one is still on its way; the values are ready from the first sound 2xx answer on. A
// failed, refused or unreadable answer is logged with the address and keeps what was ready.
class HttpRemoteConfig final : public RemoteConfigService {
public:
    explicit HttpRemoteConfig(std::string url) : url(std::move(url)) {}

    void Refresh() override;
    bool Ready() const override { return ready; }
    const RemoteValues& Values() const override { return values; }
    std::string Source() const override { return "remote"; }

private:
    std::string url;
    RemoteValues values;
    bool ready = false;
    bool requestPending = false;
    engine::LifeToken life;
};
