/*
 * Builds the level map: blocks of numbered stones on a winding trail, stepping stones between
 * them, trees beside them and one long lawn below. BuildBlock sets up an upright "Path", fills it
 * through BuildNode, AddSteps and AddScenery, and hands the finished nodes to a LevelMapBlock.
 * Nodes and steps take their positions from TrailPoint, which keeps them on one curve, also across
 * the joint to the next block. The meshes made here are built at their first request and kept in
 * statics, so later blocks reuse them.
 */
#include "game/look/LevelMapModels.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/flow/AppConstants.h"
#include "game/look/LatheMesh.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/look/SceneryModels.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelNodeLadder.h"
#include "game/meta/LevelNodeText.h"
#include "game/meta/LevelScroller.h"

namespace {
using engine::MeshBuilder;
using engine::Vector3;
using P = LatheMesh::ProfilePoint;

constexpr float Pi = 3.14159265f;
constexpr float StoneRadius = 0.95f;
constexpr float StoneTop = 0.5f;
// With its centre at BadgeHeight the disc reaches down to 1.15 - 0.62 = 0.53, just clear of
// StoneTop.
constexpr float BadgeRadius = 0.62f;
constexpr float NumberHeight = 0.62f;
// The glow quad's size at scale 1; the number's look scales it to 0.3.
constexpr float GlowSize = 6.5f;
constexpr int StepsBetweenNodes = 3;
constexpr float LawnWidth = 220.0f;
constexpr float LawnBehind = 60.0f;
constexpr float LawnLength = 3000.0f;

// The side colour also paints the badge's post, and the rim colour the larger disc behind the
// badge.
struct StoneColors {
    engine::Color side;
    engine::Color rim;
    engine::Color top;
    engine::Color badge;
};

// The profile starts and ends on the axis, so the turned shape is closed. Its underside lies at
// -0.25 because the lawn falls away towards -z: 0.92 in front of the centre the grass is 0.92 *
// 0.16 + 0.06 = 0.21 below the trail, and a shallower stone would show a gap there.
void AddStone(MeshBuilder& b, const StoneColors& c) {
    b.Place(Placement::At({0.0f, 0.0f, 0.0f}))
        .Append(*LatheMesh::Make(
            {P{0.0f, -0.25f, c.side}, P{StoneRadius - 0.03f, -0.25f, c.side},
             P{StoneRadius, StoneTop - 0.14f, c.rim},
             P{StoneRadius - 0.02f, StoneTop - 0.04f, c.top}, P{0.0f, StoneTop, c.top}},
            24));
    // The badge stands on a short post at the back of the stone, facing the camera (-z).
    b.Place(Placement::At({0.0f, (StoneTop + LevelMapModels::BadgeHeight) * 0.5f, 0.1f}))
        .Tint(c.side)
        .Cylinder(0.07f, LevelMapModels::BadgeHeight - StoneTop, 8);
    // Turned 90 degrees about x, a disc's flat faces look along z. This one ends at z 0.01 and the
    // smaller one covers its middle, leaving a ring 0.08 wide.
    b.Place(Placement::At({0.0f, LevelMapModels::BadgeHeight, 0.06f}, {90.0f, 0.0f, 0.0f}))
        .Tint(c.rim)
        .Cylinder(BadgeRadius, 0.1f, 28);
    b.Place(Placement::At({0.0f, LevelMapModels::BadgeHeight, 0.0f}, {90.0f, 0.0f, 0.0f}))
        .Tint(c.badge)
        .Cylinder(BadgeRadius - 0.08f, 0.02f, 28);
}

std::shared_ptr<const engine::Mesh> BuildStone() {
    MeshBuilder b;
    AddStone(b, {LookPalette::MapStoneSide, LookPalette::MapRim, LookPalette::MapStone,
                 LookPalette::MapBadge});
    return b.Build();
}

// Grey, with a padlock hanging on the front of the stone.
std::shared_ptr<const engine::Mesh> BuildLockedStone() {
    MeshBuilder b;
    AddStone(b, {LookPalette::MapLockedSide, LookPalette::MapLockedSide,
                 LookPalette::MapLockedStone, LookPalette::MapLockedBadge});
    const Vector3 lock{0.0f, 0.3f, -StoneRadius - 0.06f};
    b.Place(Placement::At(lock)).Tint(LookPalette::MapLock).RoundedBox({0.5f, 0.4f, 0.14f}, 0.06f);
    b.Place(Placement::At(lock + Vector3(0.0f, 0.02f, -0.075f), {90.0f, 0.0f, 0.0f}))
        .Tint(LookPalette::MapLockShackle)
        .Cylinder(0.05f, 0.02f, 10);
    constexpr int pieces = 7;
    constexpr float radius = 0.15f;
    const Vector3 arcCentre = lock + Vector3(0.0f, 0.2f, 0.0f);
    for (int i = 0; i < pieces; ++i) {
        // Each piece sits in the middle of its 180 / 7 = 25.7 degree share of the half circle, the
        // fourth at 90 degrees, the top. A share is 0.067 long at this radius and the box 0.08, so
        // neighbours overlap.
        const float a = Pi * (static_cast<float>(i) + 0.5f) / pieces;
        const Vector3 at = arcCentre + Vector3(std::cos(a) * radius, std::sin(a) * radius, 0.0f);
        const float degrees = a * 180.0f / Pi;
        b.Place(Placement::At(at, {0.0f, 0.0f, degrees}))
            .Tint(LookPalette::MapLockShackle)
            .Box({0.07f, 0.08f, 0.07f});
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildGlow() {
    MeshBuilder b;
    b.Tint(LookPalette::MapGlow).Quad(GlowSize, GlowSize);
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildStep() {
    MeshBuilder b;
    b.Tint(LookPalette::MapTrail).Cylinder(0.3f, 0.12f, 12);
    return b.Build();
}

// A short wooden ladder leaning towards +z, foot at the origin: tucked inside the stone until
// the stone rises, then slid out in front of it.
std::shared_ptr<const engine::Mesh> BuildLadder() {
    // Kept below StoneTop, or the ladder would stick out of a stone at rest.
    constexpr float height = 0.48f;
    constexpr float lean = 0.35f;
    // The rails are the slanted side of the triangle: about 0.594 long, tilted 36 degrees from
    // upright.
    const float length = std::sqrt(height * height + lean * lean);
    const float tilt = std::atan2(lean, height) * 180.0f / Pi;
    MeshBuilder b;
    for (float x : {-0.24f, 0.24f}) {
        b.Place(Placement::At({x, height * 0.5f, lean * 0.5f}, {tilt, 0.0f, 0.0f}))
            .Tint(LookPalette::WoodDark)
            .Box({0.07f, length, 0.07f});
    }
    for (int k = 1; k <= 3; ++k) {
        const float t = static_cast<float>(k) / 4.0f;
        b.Place(Placement::At({0.0f, height * t, lean * t}))
            .Tint(LookPalette::Wood)
            .Box({0.5f, 0.05f, 0.08f});
    }
    return b.Build();
}

const std::shared_ptr<const engine::Mesh>& LawnMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh =
        MeshBuilder().Tint(LookPalette::MapLawn).Plane(LawnWidth, LawnLength).Build();
    return mesh;
}

const std::shared_ptr<engine::Material>& GlowMaterial() {
    static const std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>(engine::ShaderKind::SoftDisc, "MapGlow");
    return material;
}

// Without a material the piece takes the shared painted one, so its colours come from the mesh's
// own vertices.
engine::GameObject& Piece(
    const std::string& name, engine::Transform& parent, const Vector3& at,
    const std::shared_ptr<const engine::Mesh>& mesh,
    const std::shared_ptr<engine::Material>& material = LookMaterials::Painted()) {
    engine::GameObject& piece = engine::GameObject::Create(name, &parent);
    piece.transform().SetLocalPosition(at);
    piece.AddComponent<engine::MeshRenderer>(mesh, material);
    return piece;
}

// Stepping stones on the trail between two places along a block, relative to `origin`.
void AddSteps(engine::Transform& parent, float fromAlong, float toAlong, const Vector3& origin) {
    // Counting from 1 to 3 over quarters leaves both ends free for the nodes: between 0.05 and
    // 0.15 the steps lie at 0.075, 0.1 and 0.125.
    for (int s = 1; s <= StepsBetweenNodes; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(StepsBetweenNodes + 1);
        const float along = fromAlong + (toAlong - fromAlong) * t;
        Piece("Step", parent, LevelMapModels::TrailPoint(along) - origin,
              LevelMapModels::StepMesh());
    }
}

// Half a share in from either end, so the gap across a block joint equals those inside: with ten
// nodes they lie at 0.05, 0.15 and so on up to 0.95, and the next block's first at 1.05.
float NodeAlong(int i) {
    return (static_cast<float>(i) + 0.5f) / static_cast<float>(LevelScroller::NodesPerBlock);
}

// Makes the pieces first, then the components that take their addresses, with LevelNode last
// because it needs the others. Steps and ladder hang from the node itself, not from Visuals, so
// moving Visuals leaves them in place. The addresses are raw pointers: destroying a piece early
// leaves its holder with a dangling one.
LevelNode& BuildNode(engine::Transform& path, int i) {
    const Vector3 at = LevelMapModels::TrailPoint(NodeAlong(i));
    engine::GameObject& object =
        engine::GameObject::Create("LevelNode_" + std::to_string(i), &path);
    object.transform().SetLocalPosition(at);
    // Node 0 has no predecessor here; the steps that lead to it belong to the Connection of the
    // block before.
    if (i > 0) {
        AddSteps(object.transform(), NodeAlong(i - 1), NodeAlong(i), at);
    }

    engine::GameObject& visuals = engine::GameObject::Create("Visuals", &object.transform());
    visuals.SetLayer(AppConstants::LevelMapLayer);
    auto& area = visuals.AddComponent<engine::BoxCollider>();
    area.SetCenter({0.0f, 0.6f, 0.0f});
    area.SetSize({2.0f, 1.9f, 2.0f});
    engine::GameObject& unlocked =
        Piece("Unlocked", visuals.transform(), {0.0f, 0.0f, 0.0f}, LevelMapModels::StoneMesh());
    engine::GameObject& locked =
        Piece("Locked", visuals.transform(), {0.0f, 0.0f, 0.0f}, LevelMapModels::LockedStoneMesh());
    // At z 0.2 the glow lies behind the badge and its post, which end at 0.11 and 0.17.
    engine::GameObject& glow =
        Piece("Glow", visuals.transform(), {0.0f, LevelMapModels::BadgeHeight, 0.2f},
              LevelMapModels::GlowMesh(), GlowMaterial());

    engine::GameObject& label = engine::GameObject::Create("Label", &visuals.transform());
    // Just in front of the badge's face, which ends at z -0.01; further back the disc would hide
    // the number.
    label.transform().SetLocalPosition({0.0f, LevelMapModels::BadgeHeight, -0.04f});
    auto& number = label.AddComponent<engine::TextMesh3D>();
    number.SetLineHeight(NumberHeight);
    number.SetColor(LookPalette::MapNumber);
    auto& text = label.AddComponent<LevelNodeText>();
    text.SetGlow(&glow);

    engine::GameObject& steps = engine::GameObject::Create("Ladder", &object.transform());
    engine::GameObject& ladderModel =
        Piece("Steps", steps.transform(), {0.0f, 0.0f, 0.0f}, LevelMapModels::LadderMesh());
    auto& ladder = steps.AddComponent<LevelNodeLadder>();
    // With the model at z -1.3, its lean of 0.35 brings the top to -0.95, exactly the stone's
    // edge.
    ladder.SetLadder(&ladderModel, LevelMapModels::LadderLoweredZ);

    auto& node = object.AddComponent<LevelNode>();
    node.SetParts(&text, &visuals, &ladder, LevelMapModels::SelectionLift);
    node.SetLooks(&unlocked, &locked);
    return node;
}

// Trees and flower beds along both sides of a block, the same on every block.
void AddScenery(engine::Transform& path) {
    struct Spot {
        float x;
        float along;
        int kind;  // 0 round tree, 1 pine, 2 flower bed
        float scale;
    };
    // The nearest spot is 6.2 from the centre line, while sway and stone together reach 2.4 + 0.95
    // = 3.35, so the trail stays free.
    static constexpr std::array<Spot, 12> spots{{{-8.5f, 0.08f, 0, 1.3f},
                                                 {7.8f, 0.18f, 1, 1.4f},
                                                 {-6.2f, 0.34f, 2, 1.2f},
                                                 {9.6f, 0.38f, 0, 1.5f},
                                                 {-10.5f, 0.46f, 1, 1.6f},
                                                 {6.4f, 0.58f, 2, 1.2f},
                                                 {-7.4f, 0.66f, 0, 1.2f},
                                                 {8.8f, 0.76f, 1, 1.3f},
                                                 {-9.8f, 0.88f, 0, 1.5f},
                                                 {12.5f, 0.92f, 0, 1.7f},
                                                 {-13.5f, 0.22f, 0, 1.8f},
                                                 {13.8f, 0.55f, 1, 1.9f}}};
    engine::GameObject& scenery = engine::GameObject::Create("Scenery", &path);
    for (const Spot& spot : spots) {
        // Follows the trail's slope but not its sway: at 0.38 along, a tree stands at height 4 *
        // 0.38 - 0.05 = 1.47 and z 9.5.
        const Vector3 at{spot.x, LevelMapModels::BlockRise * spot.along - 0.05f,
                         LevelMapModels::BlockLength * spot.along};
        const std::shared_ptr<const engine::Mesh>& mesh =
            spot.kind == 0   ? SceneryModels::RoundTreeMesh()
            : spot.kind == 1 ? SceneryModels::PineTreeMesh()
                             : SceneryModels::FlowerBedMesh();
        engine::GameObject& piece = Piece("Tree", scenery.transform(), at, mesh);
        piece.transform().SetLocalScale(Vector3(spot.scale));
    }
}

}  // namespace

float LevelMapModels::SlopeDegrees() {
    return std::atan2(BlockRise, BlockLength) * 180.0f / Pi;
}

// One full sine wave per block, so x is 0 at both ends and the blocks join smoothly; at 0.25 the
// point is (2.4, 1, 6.25). Values above 1 run on into the next block, which the connecting steps
// rely on.
Vector3 LevelMapModels::TrailPoint(float along) {
    return {Sway * std::sin(2.0f * Pi * along), BlockRise * along, BlockLength * along};
}

LevelMapBlock& LevelMapModels::BuildBlock(engine::Transform& parent,
                                          const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
    engine::GameObject& object = engine::GameObject::Create("LevelBlock", &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    engine::GameObject& path = engine::GameObject::Create("Path", &object.transform());
    // Cancels the block's rotation. Without it the rise in TrailPoint would come on top of the
    // block's own tilt.
    path.transform().SetLocalRotation(glm::inverse(rotation));

    engine::GameObject& start = engine::GameObject::Create("Start", &path.transform());
    engine::GameObject& end = engine::GameObject::Create("End", &path.transform());
    end.transform().SetLocalPosition({0.0f, BlockRise, BlockLength});

    std::vector<LevelNode*> nodes;
    for (int i = 0; i < LevelScroller::NodesPerBlock; ++i) {
        nodes.push_back(&BuildNode(path.transform(), i));
    }
    // From the last node to the first of the next block.
    engine::GameObject& connection = engine::GameObject::Create("Connection", &path.transform());
    // 1 plus the first node's place is where the next block's first node lies, provided that block
    // starts at "End".
    AddSteps(connection.transform(), NodeAlong(LevelScroller::NodesPerBlock - 1),
             1.0f + NodeAlong(0), Vector3(0.0f));
    AddScenery(path.transform());

    auto& block = object.AddComponent<LevelMapBlock>();
    block.SetParts(std::move(nodes), &start, &end, &connection);
    return block;
}

// The plane's centre moves 1440 up the slope, then down by 0.06 so that stones and steps rise out
// of the grass. Position and turn must use the same slope, or the lawn drifts away from the trail.
engine::GameObject& LevelMapModels::BuildGround(engine::Transform& parent) {
    const float slope = SlopeDegrees() * Pi / 180.0f;
    const float middle = LawnLength * 0.5f - LawnBehind;
    engine::GameObject& lawn =
        Piece("MapLawn", parent, {0.0f, middle * std::sin(slope) - 0.06f, middle * std::cos(slope)},
              LawnMesh());
    lawn.transform().SetLocalEulerAngles({-SlopeDegrees(), 0.0f, 0.0f});
    return lawn;
}

// The builder runs once, at the first call; later calls return the same pointer, by reference to a
// static. The four getters below work alike.
const std::shared_ptr<const engine::Mesh>& LevelMapModels::StoneMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildStone();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& LevelMapModels::LockedStoneMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildLockedStone();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& LevelMapModels::GlowMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildGlow();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& LevelMapModels::StepMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildStep();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& LevelMapModels::LadderMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildLadder();
    return mesh;
}
