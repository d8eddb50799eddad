#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh3D.h"
#include "game/board/Grid.h"
#include "game/board/NodeType.h"

// The authoring grid's debug view: a world-space label over every cell naming its kind in the
// kind's colour, the cell borders for a while, and labels that follow every SetNodeType. The
// labels of a spawner's cell and of its building stand in front of the building's roof.
// There is one label parent at a time; showing another grid replaces it.
class GridDebugLabels : public engine::Behaviour {
public:
    static constexpr std::string_view ParentName = "GridDebugLabels";
    static constexpr float LabelHeight = 0.2f;

    // Replaces the label parent with one for this grid; the borders go after debugDelay
    // seconds.
    static GridDebugLabels& Show(Grid& grid, float debugDelay);
    static GridDebugLabels* Current();

    static std::string_view LabelText(NodeType type);
    static engine::Color LabelColor(NodeType type);

    // The label over a cell, or null outside the grid.
    engine::TextMesh3D* LabelAt(std::int32_t row, std::int32_t col) const;
    bool BordersShown() const { return lines.get() != nullptr; }
    // Every label again, for the kinds the scenery set without a change event (the buildings).
    void RefreshAll(const Grid& grid);

private:
    void Build(Grid& grid, float debugDelay);
    void BuildBorders(const Grid& grid);
    void Refresh(const Grid& grid, std::int32_t row, std::int32_t col);

    static inline engine::Ref<engine::GameObject> textParent;

    std::int32_t columns = 0;
    std::vector<engine::Ref<engine::TextMesh3D>> labels;
    engine::Ref<engine::GameObject> lines;
    engine::ScopedConnection valueChanged;
};
