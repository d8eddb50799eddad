#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/board/ColorName.h"
#include "game/board/IntTuple.h"

// One passenger standing on the board when a level starts. Equality and hash go by cell only:
// two passengers can never share a cell, whatever their colours.
struct PersonElement {
    ColorName personColorName = ColorName::PastelRed;
    IntTuple position;
    std::int32_t row = 0;
    std::int32_t column = 0;
    bool isTutorialRequirement = false;

    PersonElement() = default;
    PersonElement(std::int32_t row, std::int32_t column)
        : position{row, column}, row(row), column(column) {}
    PersonElement(ColorName color, std::int32_t row, std::int32_t column,
                  bool isTutorialRequirement = false)
        : personColorName(color),
          position{row, column},
          row(row),
          column(column),
          isTutorialRequirement(isTutorialRequirement) {}

    IntTuple Position() const { return {row, column}; }

    friend bool operator==(const PersonElement& a, const PersonElement& b) {
        return a.row == b.row && a.column == b.column;
    }
};

template <>
struct std::hash<PersonElement> {
    std::size_t operator()(const PersonElement& p) const noexcept {
        return std::hash<IntTuple>{}(p.Position());
    }
};
