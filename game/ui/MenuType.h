#pragma once

#include <cstdint>
#include <string>

// The pages of the main menu. Challenge has no page on the strip and no tab of its own.
enum class MenuType : std::int32_t {
    Main = 0,
    Challenge = 1,
    Shop = 2,
    Chest = 3,
};

inline std::string MenuTypeName(MenuType menu) {
    switch (menu) {
        case MenuType::Main:
            return "Main";
        case MenuType::Challenge:
            return "Challenge";
        case MenuType::Shop:
            return "Shop";
        case MenuType::Chest:
            return "Chest";
    }
    return "Unknown";
}
