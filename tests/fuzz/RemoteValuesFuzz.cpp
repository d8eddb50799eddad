// Any answer of the remote-configuration service is refused or read; what is read survives the
// cache's round trip and every rule applies to it without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/remote/RemoteConfigRules.h"
#include "game/remote/RemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RemoteValues::ParseInt(text);
    std::string error;
    std::optional<RemoteValues> values = RemoteValues::Parse(text, error);
    if (!values) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    std::string again;
    std::optional<RemoteValues> cached = RemoteValues::Parse(values->ToJson(), again);
    if (!cached || cached->All() != values->All()) {
        std::abort();
    }
    for (RemotePlatform platform : {RemotePlatform::Android, RemotePlatform::Ios}) {
        RemoteSettings settings =
            RemoteConfigRules::Apply(*values, "remote", {platform, 2, true, true, true});
        if (settings.crossUrl && !settings.crossUrl->empty() &&
            !RemoteConfigRules::IsWebAddress(*settings.crossUrl)) {
            std::abort();
        }
    }
    return 0;
}
