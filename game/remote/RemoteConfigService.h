#pragma once

#include <string>

#include "game/remote/RemoteValues.h"

// The remote-configuration back end as the game asks it: refresh, then whether values are ready.
// A refresh may answer later; Ready() then turns true on a later frame.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void Refresh() = 0;
    virtual bool Ready() const = 0;
    virtual const RemoteValues& Values() const = 0;
    // "remote" or "cache": where the ready values came from.
    virtual std::string Source() const = 0;
};
