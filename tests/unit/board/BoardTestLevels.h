#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"

// Builds level records from rows of cell characters (row 0 first): '.' open floor, '#' wall,
// 'S' spawner cell, and a colour letter for a passenger on open floor: r PastelRed,
// g LightGreen, b SkyBlue, y Yellow, o Orange.
inline LevelConfig MakeLevel(const std::vector<std::string>& rows,
                             std::vector<ColorName> cars = {}) {
    LevelConfig config;
    config.rowCount = static_cast<std::int32_t>(rows.size());
    config.colCount = rows.empty() ? 0 : static_cast<std::int32_t>(rows.front().size());
    std::u16string cells;
    for (std::int32_t r = 0; r < config.rowCount; ++r) {
        for (std::int32_t c = 0; c < config.colCount; ++c) {
            char ch = rows[r][c];
            cells.push_back(ch == '#' ? u'C' : ch == 'S' ? u'S' : u'O');
            ColorName color = ColorName::Null;
            switch (ch) {
                case 'r':
                    color = ColorName::PastelRed;
                    break;
                case 'g':
                    color = ColorName::LightGreen;
                    break;
                case 'b':
                    color = ColorName::SkyBlue;
                    break;
                case 'y':
                    color = ColorName::Yellow;
                    break;
                case 'o':
                    color = ColorName::Orange;
                    break;
                default:
                    break;
            }
            if (color != ColorName::Null) {
                config.personList.emplace_back(color, r, c);
            }
        }
    }
    config.gridValues = cells;
    config.vehicleColorSequence = std::move(cars);
    return config;
}
