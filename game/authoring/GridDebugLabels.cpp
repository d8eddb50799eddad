/*
 * Builds one world-space text label for each grid cell and keeps its text, colour and place
 * matched to the cell's kind. Show drops the previous parent object, creates a new one and has
 * Build fill it; the static textParent is how Current finds it later. Labels are stored row by
 * row, and LabelAt turns a row and column into an index in that list. Refresh is the single place
 * where a label gets its content, whether the call comes from Build, from RefreshAll or from the
 * grid's change event. The borders are one separate mesh object, destroyed after a delay.
 */
#include "game/authoring/GridDebugLabels.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Tilted back so that the labels face the game camera, which looks down on the board from the
// far side of the exit row.
constexpr float LabelTilt = 55.0f;
// Above the wall tops, towards the near edge of the cell so the figure does not hide it.
constexpr float LabelRise = 0.5f;
constexpr float LabelNearShift = 0.3f;
// A spawner's building covers its own cell and the building cell, so their labels stand in
// front of its roof.
constexpr float CoveredLabelRise = 1.45f;
constexpr float CoveredLabelNearShift = 0.5f;
// Used as it stands, while the rises and shifts are multiplied by the cell size, so borders keep
// this thickness on boards with larger cells.
constexpr float LineWidth = 0.03f;
constexpr float LineRise = 0.012f;

}  // namespace

GridDebugLabels& GridDebugLabels::Show(Grid& grid, float debugDelay) {
    if (engine::GameObject* previous = textParent.get()) {
        engine::GameObject::Destroy(*previous);
    }
    engine::GameObject& parent = engine::GameObject::Create(std::string(ParentName));
    textParent = &parent;
    auto& labels = parent.AddComponent<GridDebugLabels>();
    labels.Build(grid, debugDelay);
    return labels;
}

// Null until Show has run and once the parent is gone, so callers must test the result.
GridDebugLabels* GridDebugLabels::Current() {
    engine::GameObject* parent = textParent.get();
    return parent ? parent->GetComponent<GridDebugLabels>() : nullptr;
}

std::string_view GridDebugLabels::LabelText(NodeType type) {
    switch (type) {
        case NodeType::Open:
            return "Open";
        case NodeType::Closed:
            return "Closed";
        case NodeType::Spawner:
            return "Spawner";
        case NodeType::SpawnerVisual:
            return "Building";
    }
    return "?";
}

engine::Color GridDebugLabels::LabelColor(NodeType type) {
    switch (type) {
        case NodeType::Open:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        case NodeType::Closed:
            return {1.0f, 0.0f, 0.0f, 1.0f};
        case NodeType::Spawner:
            return {1.0f, 0.92f, 0.016f, 1.0f};
        case NodeType::SpawnerVisual:
            // Shares the black below with any value that has no case here.
            break;
    }
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

engine::TextMesh3D* GridDebugLabels::LabelAt(std::int32_t row, std::int32_t col) const {
    // Negative values must go before the casts, which would wrap them to huge indices. The column
    // needs its own upper check: with 4 columns, (0, 4) would otherwise give index 4, the label of
    // (1, 0). A row that is too large is caught by the size test below.
    if (row < 0 || col < 0 || col >= columns) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(col);
    return index < labels.size() ? labels[index].get() : nullptr;
}

void GridDebugLabels::Build(Grid& grid, float debugDelay) {
    // The grid's width counts rows and its height counts columns. This must be set before the
    // loop, because Refresh reaches the labels through LabelAt, which uses it.
    columns = grid.GetHeight();
    const float cell = grid.GetCellSize();
    for (std::int32_t r = 0; r < grid.GetWidth(); ++r) {
        for (std::int32_t c = 0; c < grid.GetHeight(); ++c) {
            engine::GameObject& label = engine::GameObject::Create(
                "Label " + std::to_string(r) + "," + std::to_string(c), &transform());
            label.transform().SetEulerAngles({LabelTilt, 0.0f, 0.0f});
            auto& text = label.AddComponent<engine::TextMesh3D>();
            text.SetLineHeight(LabelHeight * cell);
            // Stored before Refresh, which looks the label up again. The loop order must match
            // LabelAt's index: with 4 columns, cell (1, 2) is the seventh label added, index 1 * 4
            // + 2 = 6.
            labels.emplace_back(&text);
            Refresh(grid, r, c);
        }
    }
    BuildBorders(grid);
    if (engine::GameObject* borders = lines.get()) {
        // The callback holds its own reference and tests it when it runs, since the borders may
        // already have gone with their parent by then.
        engine::Ref<engine::GameObject> doomed = borders;
        Invoke(debugDelay, [doomed] {
            if (engine::GameObject* object = doomed.get()) {
                engine::GameObject::Destroy(*object);
            }
        });
    }
    // In the event's arguments x is the row and y the column, the order Refresh expects.
    valueChanged = grid.OnGridValueChanged.Subscribe(
        Watch(), [this](Grid* sender, Grid::GridValueChangedArgs args) {
            if (sender) {
                Refresh(*sender, args.x, args.y);
            }
        });
}

void GridDebugLabels::BuildBorders(const Grid& grid) {
    // An empty grid leaves lines null, so Build schedules no removal and BordersShown stays false.
    if (grid.GetWidth() == 0 || grid.GetHeight() == 0) {
        return;
    }
    engine::GameObject& borders = engine::GameObject::Create("Borders", &transform());
    lines = &borders;
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "GridBorder");
    material->SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    const float cell = grid.GetCellSize();
    const engine::Vector3 corner = grid.GetWorldPosition(0, 0);
    const float width = cell * static_cast<float>(grid.GetHeight());
    const float depth = cell * static_cast<float>(grid.GetWidth());
    const float y = corner.y + LineRise * cell;
    engine::MeshBuilder builder;
    // One bar more than there are rows, to close the far edge; the columns do the same. A 3 by 4
    // grid gets 4 + 5 = 9 bars. Rows run towards lower z and columns towards higher x from the
    // corner of cell (0, 0).
    for (std::int32_t r = 0; r <= grid.GetWidth(); ++r) {
        const float z = corner.z - static_cast<float>(r) * cell;
        builder.Place({corner.x + width * 0.5f, y, z}).Box({width, LineWidth, LineWidth});
    }
    for (std::int32_t c = 0; c <= grid.GetHeight(); ++c) {
        const float x = corner.x + static_cast<float>(c) * cell;
        builder.Place({x, y, corner.z - depth * 0.5f}).Box({LineWidth, LineWidth, depth});
    }
    borders.AddComponent<engine::MeshRenderer>(builder.Build(), material);
}

void GridDebugLabels::RefreshAll(const Grid& grid) {
    for (std::int32_t r = 0; r < grid.GetWidth(); ++r) {
        for (std::int32_t c = 0; c < grid.GetHeight(); ++c) {
            Refresh(grid, r, c);
        }
    }
}

void GridDebugLabels::Refresh(const Grid& grid, std::int32_t row, std::int32_t col) {
    engine::TextMesh3D* label = LabelAt(row, col);
    if (!label) {
        return;
    }
    const NodeType type = grid.GetNodeType(row, col);
    const bool covered = type == NodeType::Spawner || type == NodeType::SpawnerVisual;
    const float cell = grid.GetCellSize();
    const engine::Vector3 centre = grid.GetNode(row, col)->WorldPosition();
    // Offsets scale with the cell. At cell size 2 an Open label stands 1.0 above the node and 0.6
    // towards lower z, a Spawner label 2.9 above and 1.0 towards lower z.
    label->transform().SetPosition(
        {centre.x, centre.y + (covered ? CoveredLabelRise : LabelRise) * cell,
         centre.z - (covered ? CoveredLabelNearShift : LabelNearShift) * cell});
    label->SetText(std::string(LabelText(type)));
    label->SetColor(LabelColor(type));
}
