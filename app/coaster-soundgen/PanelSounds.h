#pragma once

#include <vector>

// Sounds of the level map, the end of a level and the rewards.
class PanelSounds {
public:
    // Two rising wooden notes: a level picked on the map.
    static std::vector<double> LevelNodeSelect();
    // A bright fanfare: rising arpeggio into a held major chord with sparkles.
    static std::vector<double> LevelWin();
    // A gentle sad sting: falling notes, the last one sagging.
    static std::vector<double> LevelLose();
    // A short cadence, "ta-da".
    static std::vector<double> LevelCompletion();
    // A low thump and a rising, glittering run of bells: something magic appears.
    static std::vector<double> ChestGranted();
    // A warm major chord swelling in, with twinkles on top.
    static std::vector<double> RewardsObtained();
};
