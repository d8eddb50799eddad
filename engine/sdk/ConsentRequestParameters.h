#pragma once

#include <string>
#include <vector>

namespace engine {

enum class DebugGeography { Disabled, EEA, NotEEA };

// What the consent service is told about this user, and its debug settings.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

}  // namespace engine
