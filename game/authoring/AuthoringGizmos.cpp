/*
 * Draws the editor's overlays by reading the editor's state afresh in every LateUpdate and moving
 * scene objects to match. Awake builds the cursor frame and gives each of the three pools its mesh
 * and material, which Show needs before it can create items. LateUpdate then gathers one list of
 * points per pool, and Show fits the pool to that list. Nothing is remembered between updates
 * except the objects themselves and the shown counts.
 */
#include "game/authoring/AuthoringGizmos.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/authoring/LevelEditor.h"
#include "game/flow/AppConstants.h"

namespace {

// Just above the wall tops, so the frame shows on walls and floor alike.
constexpr float FrameRise = 0.33f;
constexpr float FrameThickness = 0.07f;
constexpr float MarkerRise = 1.2f;

std::shared_ptr<engine::Material> Paint(engine::ShaderKind shader, engine::Color color) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor(color);
    return material;
}

// Columns run along +x and rows along -z from the grid's origin corner, and the half puts the
// point mid-cell. With the origin at 0 and a cell size of 1, row 2, column 3 gives x 3.5 and z
// -2.5.
engine::Vector3 CellCentre(std::int32_t row, std::int32_t col) {
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    const float cell = AppConstants::CellSize;
    return {origin.x + (static_cast<float>(col) + 0.5f) * cell, origin.y,
            origin.z - (static_cast<float>(row) + 0.5f) * cell};
}

}  // namespace

AuthoringGizmos::AuthoringGizmos(LevelEditor& editor) : editor(&editor) {}

void AuthoringGizmos::Awake() {
    const float half = 0.5f * AppConstants::CellSize;
    // The bars are centred on the cell's edges, so each is one thickness longer than the cell to
    // fill the corners. For a cell of size 1 the side is 1.07, reaching 0.535 from the centre,
    // exactly the outer face of the bars crossing it.
    const float side = AppConstants::CellSize + FrameThickness;
    auto frame = engine::MeshBuilder()
                     .Place({0.0f, 0.0f, half})
                     .Box({side, FrameThickness, FrameThickness})
                     .Place({0.0f, 0.0f, -half})
                     .Box({side, FrameThickness, FrameThickness})
                     .Place({half, 0.0f, 0.0f})
                     .Box({FrameThickness, FrameThickness, side})
                     .Place({-half, 0.0f, 0.0f})
                     .Box({FrameThickness, FrameThickness, side})
                     .Build();
    engine::GameObject& cursor = engine::GameObject::Create("CellCursor", &transform());
    cursor.AddComponent<engine::MeshRenderer>(
        frame, Paint(engine::ShaderKind::Unlit, {1.0f, 0.84f, 0.1f, 1.0f}));
    cursorFrame = &cursor;

    pathSpheres.mesh = engine::MeshBuilder().Sphere(PathSphereRadius).Build();
    pathSpheres.material = Paint(engine::ShaderKind::Lit, {0.1f, 0.85f, 0.25f, 1.0f});
    tutorialMarkers.mesh = engine::MeshBuilder().Cylinder(0.16f, 0.05f, 20).Build();
    tutorialMarkers.material = Paint(engine::ShaderKind::Unlit, {1.0f, 0.75f, 0.05f, 1.0f});
    nextTapMarker.mesh = engine::MeshBuilder().Sphere(NextTapRadius).Build();
    nextTapMarker.material = Paint(engine::ShaderKind::Unlit, {1.0f, 0.2f, 0.85f, 1.0f});
}

void AuthoringGizmos::LateUpdate() {
    const IntTuple cell = editor->Cursor();
    if (engine::GameObject* cursor = cursorFrame.get()) {
        const engine::Vector3 centre = CellCentre(cell.Item1, cell.Item2);
        cursor->transform().SetPosition({centre.x, centre.y + FrameRise, centre.z});
    }
    // Without a tool the list stays empty, and passing it to Show still matters: that is what
    // hides the spheres of an earlier path.
    std::vector<engine::Vector3> path;
    if (const GridTest* tool = editor->Tool()) {
        for (const GridNode* node : tool->GetGizmoListNodes()) {
            path.push_back(node->WorldPosition());
        }
    }
    Show(pathSpheres, path);
    std::vector<engine::Vector3> marks;
    for (const PersonElement& person : editor->Working().personList) {
        if (person.isTutorialRequirement) {
            const engine::Vector3 centre = CellCentre(person.row, person.column);
            marks.push_back({centre.x, centre.y + MarkerRise, centre.z});
        }
    }
    Show(tutorialMarkers, marks);
    std::vector<engine::Vector3> next;
    // There is at most one next tap, so this pool never needs more than one item.
    if (std::optional<IntTuple> tap = editor->Walk().NextTap()) {
        const engine::Vector3 centre = CellCentre(tap->Item1, tap->Item2);
        next.push_back({centre.x, centre.y + NextTapRise, centre.z});
    }
    Show(nextTapMarker, next);
}

// The pool grows to the largest number of points seen and never shrinks; spare items are switched
// off for reuse. With 5 items and 3 points, the first 3 are placed, the other 2 go inactive and
// shown becomes 3.
void AuthoringGizmos::Show(Pool& pool, const std::vector<engine::Vector3>& points) {
    while (pool.items.size() < points.size()) {
        engine::GameObject& item = engine::GameObject::Create("Gizmo", &transform());
        item.AddComponent<engine::MeshRenderer>(pool.mesh, pool.material);
        pool.items.emplace_back(&item);
    }
    pool.shown = 0;
    for (std::size_t i = 0; i < pool.items.size(); ++i) {
        engine::GameObject* item = pool.items[i].get();
        // A slot whose object is gone is passed over and does not count as shown.
        if (!item) {
            continue;
        }
        const bool used = i < points.size();
        item->SetActive(used);
        if (used) {
            item->transform().SetPosition(points[i]);
            ++pool.shown;
        }
    }
}

std::size_t AuthoringGizmos::PathSpheresShown() const {
    return pathSpheres.shown;
}

std::size_t AuthoringGizmos::NextTapMarkersShown() const {
    return nextTapMarker.shown;
}

std::size_t AuthoringGizmos::TutorialMarkersShown() const {
    return tutorialMarkers.shown;
}

// Gives the zero vector while there is no cursor frame, as before Awake.
engine::Vector3 AuthoringGizmos::CursorPosition() const {
    const engine::GameObject* cursor = cursorFrame.get();
    return cursor ? cursor->transform().position() : engine::Vector3(0.0f);
}
