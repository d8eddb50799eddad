#pragma once

#include <vector>

// Sounds of the board: passengers and the coaster cars.
class BoardSounds {
public:
    // A cheerful hop upwards: off it goes.
    static std::vector<double> PersonCanWalk();
    // A dull, falling double bonk: blocked.
    static std::vector<double> PersonCannotWalk();
    // A soft cushioned plop of someone sitting down.
    static std::vector<double> PersonSit();
    // Wheels rolling in and braking, then a station ding.
    static std::vector<double> VehicleArrival();
    // Three quick rising chimes, then the car rolls off with a whoosh.
    static std::vector<double> VehicleFull();
};
