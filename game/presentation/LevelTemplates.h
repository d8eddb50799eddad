#pragma once

#include "game/presentation/ObjectTemplate.h"

// The pieces a level is built from.
struct LevelTemplates {
    ObjectTemplate openBlock;
    ObjectTemplate closedBlock;
    ObjectTemplate sideOpenBlock2;
    ObjectTemplate sideOpenBlock3;
    ObjectTemplate sideOpenBlock4;
    // Its first child carries the SpawnerCounter.
    ObjectTemplate spawnerBlock;
    ObjectTemplate innerClosedBlockProp;
    ObjectTemplate fence;
    // Carries a Person.
    ObjectTemplate personPrefab;
};
