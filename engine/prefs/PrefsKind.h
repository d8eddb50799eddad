#pragma once

#include <cstdint>

namespace engine {

// The native kinds of the preference store. The values are written to disk: never renumber.
enum class PrefsKind : std::int32_t { None = 0, Int = 1, Float = 2, String = 3 };

}  // namespace engine
