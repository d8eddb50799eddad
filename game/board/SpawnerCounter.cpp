/*
 * Shows a cell's queue count as text, first read in SetParent and afterwards changed through
 * SetCount.
 */
#include "game/board/SpawnerCounter.h"

#include <string>

#include "engine/core/Transform.h"
#include "game/board/GridNode.h"

void SpawnerCounter::OnEnable() {
    // Only the turn about the vertical axis is cleared; the tilt stays.
    engine::Vector3 euler = transform().eulerAngles();
    transform().SetEulerAngles({euler.x, 0.0f, euler.z});
}

void SpawnerCounter::SetParent(GridNode& cell) {
    parentNode = &cell;
    SetCount(cell.GetQueueCount());
}

void SpawnerCounter::SetCount(int count) {
    if (engine::TextMesh3D* text = countTMP.get()) {
        text->SetText(std::to_string(count));
    }
}
