#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh3D.h"

class GridNode;

// The number on a spawner building: how many passengers are still to come.
class SpawnerCounter : public engine::Behaviour {
public:
    SpawnerCounter() = default;
    explicit SpawnerCounter(engine::Ref<engine::TextMesh3D> text) : countTMP(std::move(text)) {}

    void SetParent(GridNode& cell);
    void SetCount(int count);
    GridNode* GetParentNode() const { return parentNode; }
    engine::TextMesh3D* GetText() const { return countTMP.get(); }

protected:
    // Readable whichever way the building faces.
    void OnEnable() override;

private:
    engine::Ref<engine::TextMesh3D> countTMP;
    GridNode* parentNode = nullptr;
};
