#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "game/board/LevelConfig.h"

// Small random levels that keep every record rule: walls, passengers of three colours per car,
// and sometimes a spawner whose building is a wall cell inside the level.
inline LevelConfig MakeRandomLevel(std::mt19937& random, int maxSide = 5) {
    auto pick = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    LevelConfig config;
    config.rowCount = pick(2, maxSide);
    config.colCount = pick(2, maxSide);
    std::u16string cells(static_cast<std::size_t>(config.rowCount * config.colCount), u'O');
    for (char16_t& cell : cells) {
        if (random() % 6 == 0) {
            cell = u'C';
        }
    }
    std::vector<IntTuple> free;
    for (int r = 0; r < config.rowCount; ++r) {
        for (int c = 0; c < config.colCount; ++c) {
            free.push_back({r, c});
        }
    }
    std::shuffle(free.begin(), free.end(), random);

    const ColorName palette[] = {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue};
    std::vector<ColorName> passengers;
    int cars = pick(1, std::max(1, static_cast<int>(free.size()) / 4));
    for (int k = 0; k < cars; ++k) {
        ColorName color = palette[random() % 3];
        config.vehicleColorSequence.push_back(color);
        passengers.insert(passengers.end(), 3, color);
    }
    std::shuffle(passengers.begin(), passengers.end(), random);

    // A spawner takes a few of the passengers; its building goes on the cell below or above.
    if (random() % 2 == 0 && free.size() >= 2) {
        IntTuple at = free.back();
        free.pop_back();
        Direction direction = at.Item1 + 1 < config.rowCount ? Direction::Down : Direction::Up;
        IntTuple building{at.Item1 + (direction == Direction::Down ? 1 : -1), at.Item2};
        auto taken = std::find(free.begin(), free.end(), building);
        if (building.Item1 >= 0 && taken != free.end()) {
            free.erase(taken);
            cells[static_cast<std::size_t>(at.Item1 * config.colCount + at.Item2)] = u'S';
            cells[static_cast<std::size_t>(building.Item1 * config.colCount + building.Item2)] =
                u'C';
            int count = std::min<int>(pick(0, 4), static_cast<int>(passengers.size()));
            std::vector<ColorName> queue(passengers.end() - count, passengers.end());
            passengers.resize(passengers.size() - static_cast<std::size_t>(count));
            config.spawnerNodesList.emplace_back(at.Item1, at.Item2, direction, queue);
        }
    }
    for (std::size_t i = 0; i < passengers.size() && i < free.size(); ++i) {
        config.personList.emplace_back(passengers[i], free[i].Item1, free[i].Item2);
    }
    // Passengers that found no cell leave their cars' seats unmatched; that is fine for a search.
    config.gridValues = cells;
    return config;
}
