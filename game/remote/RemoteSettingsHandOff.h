#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

struct RemoteSettings;

// Hands the end of the remote reading on: the applied switches and pauses to the ad manager and
// "net_check" to the connectivity probe, then starts the ad manager, also when the reading gave
// up. With a remote service the ad manager waits for this instead of starting itself.
class RemoteSettingsHandOff : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "RemoteSettingsHandOff";

    // Called while the objects are made, before the first frame.
    void HoldAdsUntilDone();

protected:
    void Awake() override;

private:
    static void Done(const RemoteSettings* settings);

    engine::ScopedConnection done;
};
