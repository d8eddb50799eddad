#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "game/board/ColorName.h"

// One entry of the colour table: the colour shown for a colour name.
struct LinkedColor {
    ColorName name = ColorName::Null;
    engine::Color color;

    std::string_view label() const { return NameOf(name); }
    engine::Color GetCorrespondingColor() const { return color; }
    bool Equals(ColorName other) const { return name == other; }
};

template <>
struct std::hash<LinkedColor> {
    std::size_t operator()(const LinkedColor& entry) const noexcept {
        return std::hash<ColorName>{}(entry.name);
    }
};
