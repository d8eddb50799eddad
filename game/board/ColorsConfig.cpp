/*
 * Looks colours up from the front of the table; as GetColor also answers black for a missing name,
 * Contains is what tells the two apart.
 */
#include "game/board/ColorsConfig.h"

#include <algorithm>

engine::Color ColorsConfig::GetColor(ColorName name) const {
    for (const LinkedColor& entry : linkedColors) {
        if (entry.Equals(name)) {
            return entry.GetCorrespondingColor();
        }
    }
    return engine::Color::Black();
}

bool ColorsConfig::Contains(ColorName name) const {
    return std::any_of(linkedColors.begin(), linkedColors.end(),
                       [name](const LinkedColor& entry) { return entry.Equals(name); });
}
