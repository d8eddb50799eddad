/*
 * Shapes the board's pieces in code from tinted boxes, spheres, cylinders and extruded outlines,
 * and attaches them to objects through mesh renderers. Meshes are built on first use inside
 * function-local statics, and later calls share them. Floor and wall blocks also read the object's
 * world position to choose a shade or a decoration, so the object must be in place before it is
 * passed in. Geometry is in cell units around the origin, with the floor surface at y = 0 and the
 * grass at WallHeight.
 */
#include "game/look/BoardModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/look/PrismMesh.h"

namespace {
constexpr float CornerRadius = 0.3f;
// Neighbouring blocks overlap a hair, so no crack opens between them at any distance.
constexpr float Overlap = 0.004f;

using engine::Vector3;

// The grout box spans y -0.32 to -0.02 and the tile's top lands on 0 (-0.035 + 0.035). A 0.92 tile
// in a cell of 1 leaves a groove 0.08 wide between neighbours, with the grout showing 0.02 below
// the surface.
void AddTile(engine::MeshBuilder& builder) {
    builder.Place(Placement::At({0.0f, -0.17f, 0.0f}))
        .Tint(LookPalette::FloorGrout)
        .Box({1.0f + Overlap, 0.30f, 1.0f + Overlap});
    // White replaces the grout tint before a mesh that brings its own colours is appended.
    builder.Place(Placement::At({0.0f, -0.035f, 0.0f}))
        .Tint(engine::Color::White())
        .Append(*PrismMesh::Make(PrismMesh::RoundedRect(0.92f, 0.92f, {0.1f, 0.1f, 0.1f, 0.1f}),
                                 0.035f, {LookPalette::FloorTile, LookPalette::FloorTile}));
}

// Stacks three prisms of one outline so their sides line up: base from -0.32 to 0.02, side from
// 0.02 to 0.26, grass from 0.26 to WallHeight. Each start is the previous start plus its height,
// so changing one height means moving the layers above it.
std::shared_ptr<const engine::Mesh> BuildWall(WallShape shape) {
    const std::array<bool, 4> rounded = RoundedCorners(shape);
    std::array<float, 4> radii{};
    for (std::size_t i = 0; i < radii.size(); ++i) {
        // The corner order of RoundedCorners carries straight over to the radii, so it has to
        // agree with the order RoundedRect expects.
        radii[i] = rounded[i] ? CornerRadius : 0.0f;
    }
    const auto outline = PrismMesh::RoundedRect(1.0f + Overlap, 1.0f + Overlap, radii, 6);
    engine::MeshBuilder builder;
    builder.Place(Placement::At({0.0f, -0.32f, 0.0f}))
        .Append(*PrismMesh::Make(outline, 0.34f, {LookPalette::WallBase, LookPalette::WallBase}));
    builder.Place(Placement::At({0.0f, 0.02f, 0.0f}))
        .Append(*PrismMesh::Make(outline, 0.24f, {LookPalette::WallSide, LookPalette::WallSide}));
    builder.Place(Placement::At({0.0f, 0.26f, 0.0f}))
        .Append(*PrismMesh::Make(outline, BoardModels::WallHeight - 0.26f,
                                 {LookPalette::GrassEdge, LookPalette::Grass}));
    return builder.Build();
}

// Pickets 0.34 high, centred 0.17 above the grass, stand exactly on it. They are 0.2 apart from
// -0.4 to 0.4, and the next cell's first one falls at 0.6, so the spacing runs on unbroken along a
// row of fences.
std::shared_ptr<const engine::Mesh> BuildFence() {
    constexpr float x = -0.42f;
    constexpr float base = BoardModels::WallHeight;
    engine::MeshBuilder builder;
    builder.Tint(LookPalette::FencePost);
    for (float y : {0.1f, 0.24f}) {
        // The rails sit 0.045 towards the middle of the block, overlapping the pickets' inner
        // faces by 0.005 so no gap shows.
        builder.Place(Placement::At({x + 0.045f, base + y, 0.0f})).Box({0.035f, 0.05f, 0.98f});
    }
    builder.Tint(LookPalette::Fence);
    for (float z : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}) {
        builder.Place(Placement::At({x, base + 0.17f, z}))
            .RoundedBox({0.065f, 0.34f, 0.1f}, 0.025f, 1);
    }
    return builder.Build();
}

std::shared_ptr<const engine::Mesh> BuildProp() {
    constexpr float base = BoardModels::WallHeight;
    const Vector3 crown{0.0f, base + 0.2f, 0.0f};
    constexpr float crownRadius = 0.27f;
    engine::MeshBuilder builder;
    // Squashing makes the crown 0.27 * 0.85 = 0.2295 tall from its centre, which is 0.2 above the
    // grass, so its underside sinks about 0.03 into the block.
    builder.Place(Placement::Scaled(crown, {1.0f, 0.85f, 1.0f}))
        .Tint(LookPalette::Leaves)
        .Sphere(crownRadius, 14);
    builder.Tint(LookPalette::LeavesLight);
    builder.Place(Placement::At({0.18f, base + 0.12f, 0.1f})).Sphere(0.18f, 10);
    builder.Place(Placement::At({-0.17f, base + 0.11f, -0.08f})).Sphere(0.16f, 10);
    const std::array<std::pair<Vector3, engine::Color>, 6> flowers{{
        {{0.3f, 0.7f, -0.5f}, LookPalette::FlowerPink},
        {{-0.5f, 0.6f, -0.3f}, LookPalette::FlowerYellow},
        {{-0.2f, 0.9f, 0.3f}, LookPalette::FlowerWhite},
        {{0.6f, 0.5f, 0.4f}, LookPalette::FlowerPink},
        {{0.0f, 0.5f, -0.85f}, LookPalette::FlowerWhite},
        {{-0.7f, 0.4f, 0.5f}, LookPalette::FlowerYellow},
    }};
    for (const auto& [direction, color] : flowers) {
        // Applies the crown's own squash to the direction, which puts the flower's centre on the
        // flattened surface. Straight up, for instance, gives 0.2295 above the crown's centre
        // rather than 0.27. The directions need not have unit length, but must not be zero.
        const Vector3 on =
            crown + glm::normalize(direction) * crownRadius * Vector3(1.0f, 0.85f, 1.0f);
        builder.Place(Placement::At(on)).Tint(color).Sphere(0.05f, 8);
    }
    return builder.Build();
}

// Small things on the grass: flowers, a little bush, a pair of stones. Kept clear of the
// edges, where fences stand.
std::shared_ptr<const engine::Mesh> BuildTuft(int kind) {
    constexpr float base = BoardModels::WallHeight;
    engine::MeshBuilder builder;
    switch (kind) {
        case 0:
            builder.Place(Placement::Scaled({0.0f, base + 0.02f, 0.0f}, {1.0f, 0.45f, 1.0f}))
                .Tint(LookPalette::Leaves)
                .Sphere(0.16f, 10);
            for (const auto& [x, z, color] : {std::tuple{-0.09f, 0.05f, LookPalette::FlowerPink},
                                              std::tuple{0.08f, -0.07f, LookPalette::FlowerYellow},
                                              std::tuple{0.1f, 0.09f, LookPalette::FlowerWhite}}) {
                builder.Place(Placement::At({x, base + 0.1f, z})).Tint(color).Sphere(0.065f, 8);
            }
            break;
        case 1:
            builder.Place(Placement::Scaled({0.0f, base + 0.1f, 0.0f}, {1.0f, 0.8f, 1.0f}))
                .Tint(LookPalette::LeavesLight)
                .Sphere(0.17f, 12);
            builder.Place(Placement::At({0.13f, base + 0.06f, 0.08f}))
                .Tint(LookPalette::Leaves)
                .Sphere(0.1f, 10);
            break;
        // Kind 2 lands here, as would any other number.
        default:
            builder.Place(Placement::Scaled({-0.07f, base + 0.03f, 0.0f}, {1.25f, 0.6f, 1.0f}))
                .Tint(LookPalette::FencePost)
                .Sphere(0.11f, 10);
            // No new tint: the builder keeps the last one, so both stones share a colour.
            builder.Place(Placement::Scaled({0.1f, base + 0.02f, 0.08f}, {1.1f, 0.6f, 1.0f}))
                .Sphere(0.07f, 8);
            break;
    }
    return builder.Build();
}

// A repeatable pick from where a block stands: about every third wall gets a decoration.
int TuftKind(const engine::Vector3& at) {
    // Rows grow towards -z, hence the sign flip below. Adding 64 keeps cells down to -64 from
    // going negative before the cast, and the unsigned products that follow may wrap without harm.
    const auto column = static_cast<std::uint32_t>(static_cast<long>(std::floor(at.x)) + 64);
    const auto row = static_cast<std::uint32_t>(static_cast<long>(std::floor(-at.z)) + 64);
    std::uint32_t hash = column * 73856093u ^ row * 19349663u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The remainder by 3 decides whether anything grows, and the bits above the lowest four choose
    // what. A hash of 48 divides by 3 and gives 48 >> 4 = 3, so kind 0; a hash of 49 gives -1, no
    // decoration.
    return hash % 3 == 0 ? static_cast<int>((hash >> 4) % BoardModels::TuftKinds) : -1;
}

std::shared_ptr<const engine::Mesh> BuildHouse() {
    engine::MeshBuilder builder;
    // The house mesh includes its own floor tile, so the paving shows around the walls.
    AddTile(builder);
    builder.Place(Placement::At({0.0f, 0.04f, 0.0f}))
        .Tint(LookPalette::HouseTrim)
        .RoundedBox({0.86f, 0.08f, 0.86f}, 0.03f);
    // The walls run from 0.04, inside the trim slab, up to 0.70, where the roof starts. Changing
    // their height means moving the roof, ridge, pole and label too.
    builder.Place(Placement::At({0.0f, 0.37f, 0.0f}))
        .Tint(LookPalette::HouseWall)
        .RoundedBox({0.80f, 0.66f, 0.80f}, 0.05f);
    // Door on +z: a white frame with a dark arched opening, where passengers step out.
    builder.Tint(LookPalette::HouseTrim);
    builder.Place(Placement::At({0.0f, 0.26f, 0.40f})).Box({0.44f, 0.40f, 0.05f});
    // The disc's radius is half the frame's width, so it rounds off the top of the box into an
    // arch. The dark opening repeats this with 0.17 and 0.34.
    builder.Place(Placement::At({0.0f, 0.44f, 0.40f}, {90.0f, 0.0f, 0.0f}))
        .Cylinder(0.22f, 0.05f, 20);
    builder.Tint(LookPalette::Doorway);
    // The opening's front is at z 0.435 and the frame's at 0.425; without that 0.01 lead the white
    // frame would hide it.
    builder.Place(Placement::At({0.0f, 0.26f, 0.415f})).Box({0.34f, 0.36f, 0.04f});
    builder.Place(Placement::At({0.0f, 0.44f, 0.415f}, {90.0f, 0.0f, 0.0f}))
        .Cylinder(0.17f, 0.04f, 20);
    // Round windows on the sides.
    for (float side : {-1.0f, 1.0f}) {
        // The quarter turn about z points the cylinder's axis out through the side wall. The
        // pane's outer face at 0.435 stands proud of the trim's 0.42, leaving a ring 0.04 wide.
        builder.Tint(LookPalette::HouseTrim)
            .Place(Placement::At({side * 0.40f, 0.42f, 0.0f}, {0.0f, 0.0f, 90.0f}))
            .Cylinder(0.13f, 0.04f, 16);
        builder.Tint(LookPalette::Porthole)
            .Place(Placement::At({side * 0.415f, 0.42f, 0.0f}, {0.0f, 0.0f, 90.0f}))
            .Cylinder(0.09f, 0.04f, 16);
    }
    // Gable roof: a triangle extruded along z, slopes in roof colour, gables in wall colour.
    const std::vector<engine::Vector2> gable{{-0.54f, 0.0f}, {0.54f, 0.0f}, {0.0f, 0.44f}};
    // The turn about x lays the extrusion along z, from 0.50 back to -0.50, and stands the
    // triangle upright. Its peak comes to 0.70 + 0.44 = 1.14, the height of the ridge bar below.
    builder.Place(Placement::At({0.0f, 0.70f, 0.50f}, {-90.0f, 0.0f, 0.0f}))
        .Tint(engine::Color::White())
        .Append(
            *PrismMesh::Make(gable, 1.0f, {LookPalette::HouseRoof, LookPalette::HouseWall}, 10.0f));
    builder.Place(Placement::At({0.0f, 1.14f, 0.0f}, {90.0f, 0.0f, 0.0f}))
        .Tint(LookPalette::HouseRoofEdge)
        .Cylinder(0.045f, 1.04f, 12);
    // Keeps the ridge's tint. The bottom at 0.87 is just under the roof slope even at the box's
    // outer edge, about 0.875, so it does not float.
    builder.Place(Placement::At({0.26f, 1.0f, -0.18f})).RoundedBox({0.13f, 0.26f, 0.13f}, 0.02f);
    // The pole the number sign rests on.
    builder.Place(Placement::At({0.0f, 1.26f, 0.0f}))
        .Tint(LookPalette::HouseTrim)
        .Cylinder(0.03f, 0.28f, 8);
    return builder.Build();
}

// Both discs lie at positive z, behind the text at the label's origin. The face's near side is at
// 0.015 and the rim's at 0.035, so the wider rim shows as a ring 0.05 wide around the face.
std::shared_ptr<const engine::Mesh> BuildSign() {
    engine::MeshBuilder builder;
    builder.Place(Placement::At({0.0f, 0.0f, 0.06f}, {90.0f, 0.0f, 0.0f}))
        .Tint(LookPalette::SignRim)
        .Cylinder(0.31f, 0.05f, 24);
    builder.Place(Placement::At({0.0f, 0.0f, 0.035f}, {90.0f, 0.0f, 0.0f}))
        .Tint(LookPalette::SignFace)
        .Cylinder(0.26f, 0.04f, 24);
    return builder.Build();
}

// Lets both shades share one mesh, and tints the grout along with the tile.
const std::shared_ptr<engine::Material>& AlternateFloorMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "FloorAlternate");
        const engine::Color& a = LookPalette::FloorTile;
        const engine::Color& b = LookPalette::FloorTileAlternate;
        // The mesh already carries FloorTile in its vertices, so the material holds the ratio that
        // turns it into the alternate. With 0.8 in the mesh and 0.6 wanted, the factor is 0.75.
        // Every channel of FloorTile must be above zero.
        m->SetColor(engine::Color(b.r / a.r, b.g / a.g, b.b / a.b));
        return m;
    }();
    return material;
}

void AddRenderer(engine::GameObject& object, const std::shared_ptr<const engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material = LookMaterials::Painted()) {
    object.AddComponent<engine::MeshRenderer>(mesh, material);
}
}  // namespace

const std::shared_ptr<const engine::Mesh>& BoardModels::FloorMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        AddTile(builder);
        return builder.Build();
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& BoardModels::WallMesh(WallShape shape) {
    // The first call builds all four shapes. Entries are looked up by the enum's value, so their
    // order must follow WallShape.
    static const std::array<std::shared_ptr<const engine::Mesh>, WallShapeCount> meshes{
        BuildWall(WallShape::Closed), BuildWall(WallShape::SideOpen2),
        BuildWall(WallShape::SideOpen3), BuildWall(WallShape::SideOpen4)};
    const auto index = static_cast<std::size_t>(shape);
    // A value outside the array gets the Closed wall instead of reading past the end.
    return meshes[index < meshes.size() ? index : 0];
}

const std::shared_ptr<const engine::Mesh>& BoardModels::FenceMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildFence();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& BoardModels::PropMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildProp();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& BoardModels::HouseMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildHouse();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& BoardModels::SignMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildSign();
    return mesh;
}

void BoardModels::AddFloorBlock(engine::GameObject& block) {
    const Vector3 at = block.transform().position();
    const auto column = static_cast<long>(std::floor(at.x));
    const auto row = static_cast<long>(std::floor(-at.z));
    // The remainder of a negative number is negative in C++, so it is shifted and reduced again.
    // For row + column = -3: -3 % 2 = -1, plus 2 is 1, and the cell is alternate just as it would
    // be for 3.
    const bool alternate = ((row + column) % 2 + 2) % 2 == 1;
    AddRenderer(block, FloorMesh(),
                alternate ? AlternateFloorMaterial() : LookMaterials::Painted());
}

void BoardModels::AddWallBlock(engine::GameObject& block, WallShape shape) {
    AddRenderer(block, WallMesh(shape));
    const int kind = TuftKind(block.transform().position());
    if (kind >= 0) {
        engine::GameObject& tuft = engine::GameObject::Create("Tuft", &block.transform());
        // Kinds 0, 1 and 2 are turned by 0, 90 and 180 degrees. No height is set, since the tuft
        // meshes already start from WallHeight.
        tuft.transform().SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(kind), 0.0f});
        AddRenderer(tuft, TuftMesh(kind));
    }
}

const std::shared_ptr<const engine::Mesh>& BoardModels::TuftMesh(int kind) {
    static const std::array<std::shared_ptr<const engine::Mesh>, TuftKinds> meshes{
        BuildTuft(0), BuildTuft(1), BuildTuft(2)};
    // Out-of-range kinds take the nearest valid mesh; -1 gives kind 0, so callers wanting no
    // decoration must test for it first, as AddWallBlock does.
    return meshes[static_cast<std::size_t>(std::clamp(kind, 0, TuftKinds - 1))];
}

void BoardModels::AddFence(engine::GameObject& fence) {
    AddRenderer(fence, FenceMesh());
}

void BoardModels::AddInnerProp(engine::GameObject& prop) {
    AddRenderer(prop, PropMesh());
}

engine::TextMesh3D& BoardModels::AddSpawnerBuilding(engine::GameObject& building) {
    // Created before anything else is hung on the building, so on an object without children the
    // label comes first. The house itself is a renderer on the building, not a child.
    engine::GameObject& label = engine::GameObject::Create("Label", &building.transform());
    label.transform().SetLocalPosition({0.0f, LabelHeight, 0.0f});
    label.transform().SetLocalEulerAngles({LabelTilt, 0.0f, 0.0f});
    auto& text = label.AddComponent<engine::TextMesh3D>();
    text.SetLineHeight(0.36f);
    text.SetColor(LookPalette::SignText);
    // As a child of the label, the sign takes on its height and tilt and stays behind the text.
    engine::GameObject& sign = engine::GameObject::Create("Sign", &label.transform());
    AddRenderer(sign, SignMesh());
    AddRenderer(building, HouseMesh());
    // No text has been set yet; the caller writes the number through this reference.
    return text;
}
