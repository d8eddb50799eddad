#pragma once

#include <vector>

// Short sounds of the interface: taps, switches, pops and slides.
class InterfaceSounds {
public:
    // A soft, woody tap.
    static std::vector<double> ButtonClick();
    // A light tick-tock, like a small switch flipping.
    static std::vector<double> SettingsToggle();
    // Two soft rising blips.
    static std::vector<double> MenuSelect();
    // A bubbly pop that rises in pitch.
    static std::vector<double> ItemPopIn();
    // A breathy whoosh that swells and passes.
    static std::vector<double> PanelSlide();
    // The two bright notes of a coin landing.
    static std::vector<double> CoinPopIn();
};
