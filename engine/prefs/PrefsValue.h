#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/prefs/PrefsKind.h"

namespace engine {

// One stored value; monostate stands for a missing key.
using PrefsValue = std::variant<std::monostate, std::int32_t, float, std::string>;

inline PrefsKind KindOf(const PrefsValue& value) {
    return static_cast<PrefsKind>(value.index());
}

}  // namespace engine
