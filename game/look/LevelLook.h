#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/look/CarModels.h"
#include "game/look/CarTrims.h"
#include "game/presentation/LevelTemplates.h"
#include "game/presentation/ObjectTemplate.h"
#include "game/presentation/SceneSettings.h"

class Person;

// The look, handed to the level's presentation in the shapes it asks for: the templates the
// visualizer builds a board from, the waiting line's slot, passengers and the cars of the pool.
// docs/look.md says who calls what.
class LevelLook {
public:
    // Every piece of LevelVisualizer::SetTemplates. The spawner house's first child carries
    // its SpawnerCounter; the figure template carries a Person with the designer's idle cycle
    // and level-of-detail threshold.
    static LevelTemplates Templates(const SceneSettings::PersonValues& person);
    // The pad of one waiting slot (WaitingLine::SetSlotTemplate).
    static ObjectTemplate SlotTemplate();

    // The figure, its Person and the idle variation, on an object standing where it should.
    static Person& MakePerson(engine::GameObject& figure,
                              const SceneSettings::PersonValues& person);
    // A car of the pool, "Vehicle<index>": its skins in their trims, seats and riders, then its
    // Vehicle (no colour yet, MatchBox until the queue sets the level's skin). The riders take
    // their level of detail from the designer's person values.
    static engine::GameObject& BuildCar(engine::Transform* parent, int index,
                                        const CarTrims& trims = CarModels::DefaultTrims(),
                                        const SceneSettings::PersonValues& riders = {});
    static FigureDetail::Thresholds Detail(const SceneSettings::PersonValues& person);
};
