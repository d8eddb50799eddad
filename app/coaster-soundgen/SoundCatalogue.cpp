/*
 * Lists every sound with its name, whether it loops, and a function that makes it finished to its
 * own peak. Building the list renders nothing: the work happens when a caller invokes make, and
 * each call renders again. Callers use the name as the file name and the loop flag to choose the
 * checks and the format.
 */
#include "SoundCatalogue.h"

#include "BoardSounds.h"
#include "InterfaceSounds.h"
#include "MusicLoop.h"
#include "PanelSounds.h"
#include "SoundFinisher.h"

namespace {

// An effect and the peak it is finished to: taps sit lower than fanfares.
SoundCatalogue::Entry Effect(std::string name, std::vector<double> (*recipe)(), double peakDbfs) {
    // The lambda captures the recipe pointer and the peak by value, so it stays valid after this
    // function returns.
    return {std::move(name), false,
            [recipe, peakDbfs] { return SoundFinisher::Effect(recipe(), peakDbfs); }};
}

}  // namespace

const std::vector<SoundCatalogue::Entry>& SoundCatalogue::All() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and its entries can be held on to.
    static const std::vector<Entry> entries = {
        Effect("UiGenericButtonClick", InterfaceSounds::ButtonClick, -6.0),
        Effect("LevelWinPanel", PanelSounds::LevelWin, -2.0),
        Effect("LevelLosePanel", PanelSounds::LevelLose, -5.0),
        Effect("LevelNodeSelect", PanelSounds::LevelNodeSelect, -4.0),
        Effect("PersonSelectCanWalk", BoardSounds::PersonCanWalk, -4.0),
        Effect("PersonSelectCannotWalk", BoardSounds::PersonCannotWalk, -4.0),
        Effect("PersonSitInVehicle", BoardSounds::PersonSit, -6.0),
        Effect("VehicleArrival", BoardSounds::VehicleArrival, -4.0),
        Effect("VehicleFull", BoardSounds::VehicleFull, -4.0),
        Effect("UiItemPopIn", InterfaceSounds::ItemPopIn, -6.0),
        Effect("UiPanelSlide", InterfaceSounds::PanelSlide, -8.0),
        Effect("UiCoinPopIn", InterfaceSounds::CoinPopIn, -5.0),
        Effect("UiSettingsToggle", InterfaceSounds::SettingsToggle, -6.0),
        Effect("UiMenuSelect", InterfaceSounds::MenuSelect, -6.0),
        {"BgmTrack", true, [] { return MusicLoop::Make(-3.0); }},
        Effect("ChestGranted", PanelSounds::ChestGranted, -3.0),
        Effect("RewardsObtained", PanelSounds::RewardsObtained, -3.0),
        Effect("LevelCompletion", PanelSounds::LevelCompletion, -3.0),
    };
    return entries;
}
