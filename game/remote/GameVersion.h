#pragma once

#include <cstdint>

// The installed build numbers the remote version is compared with. The desktop build stands in
// for the Android one.
struct GameVersion {
    static constexpr std::int32_t iOS_BuildNumber = 0;
    static constexpr std::int32_t Android_BuildNumber = 2;
};
