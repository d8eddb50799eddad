/*
 * Numbers the shop's two panels and converts them to and from exact, case-sensitive names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The shop's two panels, each with its tab.
enum class ShopCategory : std::int32_t {
    Premium = 0,
    Skins = 1,
};

// Every value other than Premium is named Skins.
inline std::string ShopCategoryName(ShopCategory category) {
    return category == ShopCategory::Premium ? "Premium" : "Skins";
}

// Unknown text gives nothing, not a default panel.
inline std::optional<ShopCategory> ParseShopCategory(std::string_view text) {
    if (text == "Premium") {
        return ShopCategory::Premium;
    }
    if (text == "Skins") {
        return ShopCategory::Skins;
    }
    return std::nullopt;
}
