/*
 * Builds the park scenery as vertex-coloured meshes and hangs them under a given root object.
 * Small helpers add rails, posts and clouds to a MeshBuilder, and the builder functions put whole
 * meshes together. The public getters run their builder on first use and hand out the same mesh
 * from then on, so trees of one kind share their geometry. Build places these meshes from fixed
 * tables of positions relative to the root; a second call on the same root would add a second
 * park.
 */
#include "game/look/SceneryModels.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/LatheMesh.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/look/PrismMesh.h"

namespace {
using engine::MeshBuilder;
using engine::Vector3;

constexpr float Pi = 3.14159265f;

std::shared_ptr<const engine::Mesh> BuildGround() {
    MeshBuilder b;
    // The ground is layered so that no two surfaces share a height: the lawn at -0.03, the top of
    // the edging at -0.014 and the top of the plaza at -0.01.
    b.Place(Placement::At({0.0f, -0.03f, 0.0f})).Tint(LookPalette::Lawn).Plane(240.0f, 240.0f);
    // The prisms carry their own colours, so the lawn's tint is taken off before they are
    // appended.
    b.Tint(engine::Color::White());
    const float centreZ = SceneryModels::PlazaDepth * 0.5f;
    // The edging is 0.6 larger both ways around the same centre, so 0.3 of it shows around the
    // plaza. Only the two +z corners are rounded; the side facing the board stays square.
    b.Place(Placement::At({0.0f, -0.03f, centreZ}))
        .Append(*PrismMesh::Make(
            PrismMesh::RoundedRect(SceneryModels::PlazaWidth + 0.6f,
                                   SceneryModels::PlazaDepth + 0.6f, {1.3f, 1.3f, 0.0f, 0.0f}, 8),
            0.016f, {LookPalette::PlazaEdge, LookPalette::PlazaEdge}));
    b.Place(Placement::At({0.0f, -0.03f, centreZ}))
        .Append(*PrismMesh::Make(
            PrismMesh::RoundedRect(SceneryModels::PlazaWidth, SceneryModels::PlazaDepth,
                                   {1.0f, 1.0f, 0.0f, 0.0f}, 8),
            0.02f, {LookPalette::Plaza, LookPalette::Plaza}));
    return b.Build();
}

// A piece of coaster rail between two points: two red rails and a sleeper, on a white post
// down to the ground when it is high enough.
void AddRail(MeshBuilder& b, const Vector3& a, const Vector3& c, const Vector3& side) {
    const Vector3 middle = (a + c) * 0.5f;
    const Vector3 along = c - a;
    const float length = glm::length(along);
    // The two points must differ, or this divides by zero.
    const Vector3 forward = along / length;
    // The side vector goes into the frame as it is, so it has to be at right angles to the rail.
    // With side +z, a rail along +x gets up = +y and one along -x gets -y, so in the loop below up
    // points to the centre all the way round.
    const Vector3 up = glm::normalize(glm::cross(side, forward));
    glm::mat4 frame(1.0f);
    frame[0] = glm::vec4(forward, 0.0f);
    frame[1] = glm::vec4(up, 0.0f);
    frame[2] = glm::vec4(glm::normalize(side), 0.0f);
    for (float offset : {-0.35f, 0.35f}) {
        b.Place(glm::translate(glm::mat4(1.0f), middle + glm::normalize(side) * offset) * frame)
            .Tint(LookPalette::CoasterRail)
            .Box({length + 0.04f, 0.12f, 0.12f});
    }
    b.Place(glm::translate(glm::mat4(1.0f), middle) * frame)
        .Tint(LookPalette::CoasterSupport)
        .Box({0.12f, 0.06f, 0.8f});
}

// The post reaches from y = 0 to top. The cylinder is placed by its middle, so a top at 1.52 puts
// it at 0.76; points lower than 0.5 get no post.
void AddSupport(MeshBuilder& b, const Vector3& top) {
    if (top.y < 0.5f) {
        return;
    }
    b.Place(Placement::At({top.x, top.y * 0.5f, top.z}))
        .Tint(LookPalette::CoasterSupport)
        .Cylinder(0.1f, top.y, 10);
}

// Three flattened balls, the outer two smaller and lower. For size 2 they sit 2.2 to either side
// of the middle.
void AddCloud(MeshBuilder& b, const Vector3& at, float size) {
    b.Tint(LookPalette::Cloud);
    b.Place(Placement::Scaled(at, {1.4f, 0.8f, 1.0f})).Sphere(size, 14);
    b.Place(Placement::Scaled(at + Vector3(size * 1.1f, -size * 0.25f, 0.0f), {1.2f, 0.7f, 1.0f}))
        .Sphere(size * 0.75f, 12);
    b.Place(Placement::Scaled(at + Vector3(-size * 1.1f, -size * 0.3f, 0.2f), {1.2f, 0.7f, 1.0f}))
        .Sphere(size * 0.7f, 12);
}

std::shared_ptr<const engine::Mesh> BuildBackdrop() {
    MeshBuilder b;
    // The loop: a ring standing across the view, its rails sideways along z.
    const Vector3 loopCentre{-4.5f, 3.3f, 15.0f};
    constexpr float loopRadius = 2.7f;
    constexpr int loopPieces = 28;
    for (int i = 0; i < loopPieces; ++i) {
        // The last of the 28 pieces ends at a full turn, which closes the ring.
        const float a0 = 2.0f * Pi * static_cast<float>(i) / loopPieces;
        const float a1 = 2.0f * Pi * static_cast<float>(i + 1) / loopPieces;
        const Vector3 p0 = loopCentre + Vector3(std::cos(a0), std::sin(a0), 0.0f) * loopRadius;
        const Vector3 p1 = loopCentre + Vector3(std::cos(a1), std::sin(a1), 0.0f) * loopRadius;
        AddRail(b, p0, p1, {0.0f, 0.0f, 1.0f});
    }
    // At 1.6 to either side the ring is about 0.8 of its radius below the centre, so these posts
    // end at the rails, at y = 1.14.
    for (float dx : {-1.6f, 1.6f}) {
        AddSupport(b, loopCentre + Vector3(dx, -loopRadius * 0.8f, 0.0f));
    }
    // Reaches the height of the loop's top, y = 6, but stands 0.9 aside in z, clear of the rails
    // at 0.35 to either side.
    AddSupport(b, loopCentre + Vector3(0.0f, loopRadius, -0.9f));
    // A lift hill up and a drop down, on posts.
    const std::array<Vector3, 9> hill{{{-1.8f, 0.6f, 15.0f},
                                       {0.0f, 1.6f, 15.0f},
                                       {1.8f, 3.0f, 15.0f},
                                       {3.4f, 4.3f, 15.0f},
                                       {4.6f, 4.8f, 15.0f},
                                       {5.8f, 4.2f, 15.0f},
                                       {7.0f, 2.4f, 15.0f},
                                       {8.4f, 1.1f, 15.0f},
                                       {10.2f, 0.8f, 15.0f}}};
    // Nine points give eight pieces. The post goes under the far end of a piece, 0.08 below the
    // middle of the rail, so the first point has none.
    for (std::size_t i = 0; i + 1 < hill.size(); ++i) {
        AddRail(b, hill[i], hill[i + 1], {0.0f, 0.0f, 1.0f});
        AddSupport(b, hill[i + 1] - Vector3(0.0f, 0.08f, 0.0f));
    }
    // Flags on the hill's top.
    for (float x : {3.4f, 5.8f}) {
        b.Place(Placement::At({x, 5.3f, 15.4f}))
            .Tint(LookPalette::CoasterSupport)
            .Cylinder(0.04f, 1.4f, 8);
        // The prism is made lying flat; a quarter turn about x stands it up, and its 0.03 height
        // becomes the flag's thickness. Its paint is left white, so the tint gives the colour.
        b.Place(Placement::At({x, 5.8f, 15.4f}, {-90.0f, 0.0f, 0.0f}))
            .Tint(LookPalette::FlowerYellow)
            .Append(*PrismMesh::Make({{0.0f, 0.0f}, {0.0f, 0.4f}, {0.55f, 0.2f}}, 0.03f));
    }
    // Far hills and clouds.
    b.Tint(LookPalette::Hill);
    // The centres of these stretched balls are below the ground, so only a dome shows.
    b.Place(Placement::Scaled({-14.0f, -1.0f, 36.0f}, {11.0f, 4.5f, 6.0f})).Sphere(1.0f, 20);
    b.Place(Placement::Scaled({6.0f, -1.5f, 40.0f}, {14.0f, 5.5f, 6.0f})).Sphere(1.0f, 20);
    b.Place(Placement::Scaled({22.0f, -1.0f, 34.0f}, {9.0f, 4.0f, 5.0f})).Sphere(1.0f, 20);
    AddCloud(b, {-9.0f, 11.0f, 34.0f}, 1.6f);
    AddCloud(b, {7.0f, 13.0f, 38.0f}, 2.0f);
    AddCloud(b, {18.0f, 10.0f, 30.0f}, 1.4f);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildRoundTree() {
    MeshBuilder b;
    b.Place(Placement::At({0.0f, 0.45f, 0.0f})).Tint(LookPalette::Bark).Cylinder(0.12f, 0.9f, 10);
    b.Place(Placement::Scaled({0.0f, 1.25f, 0.0f}, {1.0f, 0.9f, 1.0f}))
        .Tint(LookPalette::Leaves)
        .Sphere(0.62f, 16);
    b.Place(Placement::At({0.32f, 1.05f, -0.2f})).Tint(LookPalette::LeavesLight).Sphere(0.4f, 14);
    // Has no tint of its own: the light leaf colour set for the ball before still holds.
    b.Place(Placement::At({-0.3f, 1.5f, -0.15f})).Sphere(0.36f, 14);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildPineTree() {
    using P = LatheMesh::ProfilePoint;
    MeshBuilder b;
    b.Place(Placement::At({0.0f, 0.3f, 0.0f})).Tint(LookPalette::Bark).Cylinder(0.1f, 0.6f, 10);
    const engine::Color dark = LookPalette::Leaves;
    const engine::Color light = LookPalette::LeavesLight;
    b.Tint(engine::Color::White());
    // The profile starts and ends on the axis and steps outwards at 0.55 and 1.05, which forms
    // overhanging tiers. Lifted by 0.45, it hides the top of the trunk at 0.6 and puts the tip at
    // 2.05.
    b.Place(Placement::At({0.0f, 0.45f, 0.0f}))
        .Append(*LatheMesh::Make({P{0.0f, 0.0f, dark}, P{0.7f, 0.0f, dark}, P{0.42f, 0.55f, dark},
                                  P{0.55f, 0.55f, light}, P{0.3f, 1.05f, light},
                                  P{0.38f, 1.05f, dark}, P{0.0f, 1.6f, dark}},
                                 12, 30.0f));
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildFlowerBed() {
    using P = LatheMesh::ProfilePoint;
    MeshBuilder b;
    const engine::Color rim = LookPalette::WallSide;
    b.Append(
        *LatheMesh::Make({P{0.0f, 0.0f, rim}, P{0.6f, 0.0f, rim}, P{0.62f, 0.22f, rim},
                          P{0.52f, 0.22f, LookPalette::Grass}, P{0.0f, 0.24f, LookPalette::Grass}},
                         18));
    const std::array<engine::Color, 3> colors{LookPalette::FlowerPink, LookPalette::FlowerYellow,
                                              LookPalette::FlowerWhite};
    // Flowers stand 40 degrees apart, outer and inner by turns. As nine is odd, flowers 8 and 0
    // are neighbours on the outer ring.
    for (int i = 0; i < 9; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 9.0f;
        const float r = i % 2 == 0 ? 0.35f : 0.18f;
        const Vector3 at{std::cos(a) * r, 0.32f, std::sin(a) * r};
        // The leaf ball is bigger than the blossom but 0.05 lower, so the blossom pokes out on
        // top.
        b.Place(Placement::At(at - Vector3(0.0f, 0.05f, 0.0f)))
            .Tint(LookPalette::Leaves)
            .Sphere(0.09f, 8);
        b.Place(Placement::At(at))
            .Tint(colors[static_cast<std::size_t>(i) % colors.size()])
            .Sphere(0.07f, 8);
    }
    return b.Build();
}

// Position, yaw in degrees and scale go to the new child's transform, so one mesh can serve many
// pieces.
void Place(engine::GameObject& root, const std::string& name,
           const std::shared_ptr<const engine::Mesh>& mesh, const Vector3& at, float yaw = 0.0f,
           float scale = 1.0f) {
    engine::GameObject& piece = engine::GameObject::Create(name, &root.transform());
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    piece.transform().SetLocalScale(Vector3(scale));
    piece.AddComponent<engine::MeshRenderer>(mesh, LookMaterials::Painted());
}
}  // namespace

// The static is initialised on the first call and lives until the program ends, so the returned
// reference stays valid. The getters below work the same way.
const std::shared_ptr<const engine::Mesh>& SceneryModels::GroundMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildGround();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& SceneryModels::BackdropMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildBackdrop();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& SceneryModels::RoundTreeMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildRoundTree();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& SceneryModels::PineTreeMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildPineTree();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& SceneryModels::FlowerBedMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildFlowerBed();
    return mesh;
}

void SceneryModels::Build(engine::GameObject& root) {
    Place(root, "Ground", GroundMesh(), {0.0f, 0.0f, 0.0f});
    Place(root, "Backdrop", BackdropMesh(), {0.0f, 0.0f, 0.0f});
    struct Tree {
        float x;
        float z;
        bool pine;
        float scale;
    };
    // Hand placed, so the park looks the same every time.
    static constexpr std::array<Tree, 26> trees{{
        {-4.2f, 8.6f, false, 1.0f},  {-6.8f, 8.2f, true, 1.1f},   {-9.4f, 8.8f, false, 1.2f},
        {4.4f, 8.4f, true, 1.0f},    {6.9f, 8.9f, false, 1.1f},   {9.5f, 8.3f, true, 1.2f},
        {-1.6f, 9.3f, true, 0.9f},   {1.5f, 9.6f, false, 0.9f},   {-11.8f, 1.2f, false, 1.1f},
        {-12.6f, 3.6f, true, 1.2f},  {-11.4f, 6.0f, false, 1.0f}, {11.8f, 1.4f, true, 1.1f},
        {12.8f, 3.8f, false, 1.2f},  {11.5f, 6.2f, true, 1.0f},   {-8.5f, 11.6f, true, 1.1f},
        {-1.2f, 12.4f, false, 1.0f}, {1.4f, 11.8f, true, 0.9f},   {9.6f, 12.4f, false, 1.1f},
        {-15.5f, 5.0f, false, 1.4f}, {15.6f, 5.4f, true, 1.4f},   {-16.0f, 11.0f, true, 1.5f},
        {16.2f, 11.5f, false, 1.5f}, {-6.0f, 19.0f, false, 1.6f}, {4.0f, 20.5f, true, 1.7f},
        {12.0f, 18.0f, false, 1.5f}, {-13.0f, 17.0f, true, 1.6f},
    }};
    int index = 0;
    // The yaw grows by 47 degrees a tree. 47 and 360 share no factor, so no two of the 26 trees
    // get the same angle; tree 8 gets 376, which is 16. The array size has to match its rows, as a
    // larger one would add trees of scale 0 at the root.
    for (const Tree& tree : trees) {
        Place(root, "Tree" + std::to_string(index), tree.pine ? PineTreeMesh() : RoundTreeMesh(),
              {tree.x, 0.0f, tree.z}, static_cast<float>(index) * 47.0f, tree.scale);
        ++index;
    }
    static constexpr std::array<std::array<float, 2>, 6> beds{
        {{-5.4f, 2.0f}, {5.4f, 2.0f}, {-8.4f, 2.6f}, {8.4f, 2.6f}, {-5.6f, 7.6f}, {5.6f, 7.6f}}};
    index = 0;
    for (const auto& bed : beds) {
        Place(root, "FlowerBed" + std::to_string(index++), FlowerBedMesh(), {bed[0], 0.0f, bed[1]});
    }
}
