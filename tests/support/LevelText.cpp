/*
 * Builds a LevelConfig from a drawing in one pass over the rows, filling the cell string and the
 * passenger list side by side. Letter decides whether a character is a passenger; Level sorts out
 * the rest and throws on what it does not know.
 */
#include "tests/support/LevelText.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

// Null means no passenger letter, which covers '.', '#' and 'S' as well as mistakes; Level tells
// these apart.
ColorName LevelText::Letter(char c) {
    switch (c) {
        case 'R':
            return ColorName::PastelRed;
        case 'G':
            return ColorName::LightGreen;
        case 'B':
            return ColorName::SkyBlue;
        case 'Y':
            return ColorName::Yellow;
        case 'O':
            return ColorName::Orange;
        case 'D':
            return ColorName::DeepBlue;
        case 'V':
            return ColorName::Violet;
        case 'P':
            return ColorName::BabyPink;
        case 'A':
            return ColorName::AquaGreen;
        case 'W':
            return ColorName::White;
        default:
            return ColorName::Null;
    }
}

LevelConfig LevelText::Level(const std::vector<std::string>& rows, std::vector<ColorName> cars,
                             std::vector<SpawnerNode> spawners) {
    LevelConfig config;
    config.rowCount = static_cast<std::int32_t>(rows.size());
    // Row 0 sets the width the other rows must match; a drawing without rows gives a 0 by 0 level.
    config.colCount = rows.empty() ? 0 : static_cast<std::int32_t>(rows.front().size());
    std::u16string cells;
    for (std::int32_t r = 0; r < config.rowCount; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        if (static_cast<std::int32_t>(row.size()) != config.colCount) {
            throw std::invalid_argument("level row " + std::to_string(r) + " \"" + row +
                                        "\" is not as long as row 0");
        }
        for (std::int32_t c = 0; c < config.colCount; ++c) {
            const char ch = row[static_cast<std::size_t>(c)];
            const ColorName color = Letter(ch);
            // Cells are appended row by row, so (r, c) lands at r * colCount + c, which holds only
            // with rows of equal length. "RRR.G" over "#B###" becomes "OOOOOCOCCC", with the blue
            // passenger's floor at 1 * 5 + 1 = 6.
            if (ch == '#') {
                cells.push_back(u'C');
            } else if (ch == 'S') {
                cells.push_back(u'S');
            } else if (ch == '.' || color != ColorName::Null) {
                cells.push_back(u'O');
            } else {
                throw std::invalid_argument("level row " + std::to_string(r) + " column " +
                                            std::to_string(c) + ": unknown cell '" +
                                            std::string(1, ch) + "'");
            }
            if (color != ColorName::Null) {
                config.personList.emplace_back(color, r, c);
            }
        }
    }
    config.gridValues = cells;
    config.vehicleColorSequence = std::move(cars);
    config.spawnerNodesList = std::move(spawners);
    return config;
}
