#pragma once

#include <filesystem>
#include <string>

#include "game/remote/RemoteConfigService.h"

// A development stand-in: the values come from a local JSON file of texts, read at each refresh.
// A missing or faulty file is logged with its name and leaves the values not ready.
class LocalFileRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalFileRemoteConfig(std::filesystem::path file) : file(std::move(file)) {}

    void Refresh() override;
    bool Ready() const override { return ready; }
    const RemoteValues& Values() const override { return values; }
    std::string Source() const override { return "remote"; }

private:
    std::filesystem::path file;
    RemoteValues values;
    bool ready = false;
};
