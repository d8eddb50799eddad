#pragma once

#include <array>
#include <string_view>

// One remotely configured key: the text the service gives when the key is absent, and the
// message logged when reading or parsing it fails.
struct RemoteKey {
    std::string_view name;
    std::string_view defaultText;
    std::string_view failureMessage;
};

// The keys the game reads, in the order they are applied.
inline constexpr std::array<RemoteKey, 15> RemoteKeys{{
    {"LowMemory", "on", "Remoteconfig exception=>"},
    {"version_code_and", "0", "Error in getting version code=>"},
    {"version_code_ios", "0", "Error in getting version code=>"},
    {"appopen_config", "on", "Remoteconfig exception=>"},
    {"banner_config", "on", "Remoteconfig exception=>"},
    {"inter_config", "on", "Remoteconfig exception=>"},
    {"newuser_intergap", "0", "Error in getting inter gaps=>"},
    {"inter_gap_one", "0", "Error in getting inter gaps=>"},
    {"inter_gap_two", "0", "Error in getting inter gaps=>"},
    {"net_check", "on", "Error in getting net value=>"},
    {"cross_promo_and", "", "Error in getting cross-promo value=>"},
    {"cross_promo_ios", "", "Error in getting cross-promo value=>"},
    {"double_banner", "on", "Error in getting Double-Banner=>"},
    {"first_mode", "0", "Error in getting Mode Number=>"},
    {"XYZ", "a", "Remoteconfig exception=>"},
}};

inline const RemoteKey* FindRemoteKey(std::string_view name) {
    for (const RemoteKey& key : RemoteKeys) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}
