#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Find.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/board/LevelConfig.h"
#include "game/tutorial/TutorialController.h"
#include "tests/scenario/flow/FlowWorld.h"
#include "tests/support/LevelText.h"

// Level records and views shared by the tutorial scenarios.
namespace TutorialFixtures {

// The level drawn as text, with the passengers on the given cells marked for the tutorial.
inline LevelConfig Marked(const std::vector<std::string>& rows, std::vector<ColorName> cars,
                          std::initializer_list<std::pair<int, int>> cells) {
    LevelConfig level = LevelText::Level(rows, std::move(cars));
    for (PersonElement& person : level.personList) {
        for (auto [row, col] : cells) {
            if (person.row == row && person.column == col) {
                person.isTutorialRequirement = true;
            }
        }
    }
    return level;
}

// Three red tutorial passengers in the exit row, an empty cell, a free green one, and a blue
// one walled in behind the middle red: every kind of wrong tap is one tap away.
inline LevelConfig FirstLevel() {
    return Marked({"RRR.G", "#B###"}, {ColorName::PastelRed, ColorName::LightGreen},
                  {{0, 0}, {0, 1}, {0, 2}});
}

inline TutorialController& Tutorial(FlowWorld& world) {
    return *world.game().GetTutorialController();
}

inline std::string Message(FlowWorld& world) {
    return Tutorial(world).GetOverlay().messageTMP->text();
}

inline int StoredFlag(const std::string& key) {
    return engine::Prefs::Current().GetInt(key, 0);
}

}  // namespace TutorialFixtures
