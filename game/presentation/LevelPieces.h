#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/presentation/LevelTemplates.h"
#include "game/presentation/ObjectTemplate.h"

// Plain stand-in models for the level's pieces, built from simple shapes; the finished art
// replaces the meshes, not the structure (names, children and components stay).
class LevelPieces {
public:
    static constexpr int HeadWearCount = 3;

    explicit LevelPieces(float idleCycleSeconds);

    LevelTemplates BoardTemplates() const;
    ObjectTemplate SlotTemplate() const;
    // A car of the pool with its skin models and seated figures.
    engine::GameObject& BuildCar(engine::Transform* parent, int index) const;

private:
    float idleCycle;
};
