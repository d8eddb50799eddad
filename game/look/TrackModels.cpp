/*
 * Builds the track and the station from simple shapes, and dresses boarding points and waiting
 * slots with flat markers. The builder functions shape meshes in their own local space; the
 * getters build them on first use and share them afterwards. BuildTrack repeats one segment mesh
 * along a line, while BuildStation stretches the deck mesh to fit and sets the canopy by the car.
 * DeckHeight ties the deck and the boarding marker together, so both change with it.
 */
#include "game/look/TrackModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/look/PrismMesh.h"

namespace {
using engine::MeshBuilder;

// Inside the wheels (at ±0.46), so wheels and rails never cut through each other.
constexpr float RailGauge = 0.36f;
constexpr float RailHeight = 0.06f;
constexpr float DeckHeight = 0.035f;
constexpr float CanopyGap = 0.95f;

std::shared_ptr<const engine::Mesh> BuildSegment() {
    MeshBuilder b;
    // The tops of bed, sleepers and rails are at -0.008, 0.017 and 0.06, so no two of them share a
    // plane.
    b.Place(Placement::At({0.0f, -0.009f, 0.0f}))
        .Tint(LookPalette::PlazaEdge)
        .Box({TrackModels::SegmentLength, 0.002f, 1.25f});
    for (float x : {-0.25f, 0.25f}) {
        b.Place(Placement::At({x, 0.005f, 0.0f}))
            .Tint(LookPalette::Sleeper)
            .Box({0.16f, 0.024f, 0.98f});
    }
    // The rails run the full length of the segment, so segments set end to end join up.
    for (float z : {-RailGauge, RailGauge}) {
        b.Place(Placement::At({0.0f, RailHeight * 0.5f, z}))
            .Tint(LookPalette::Rail)
            .Box({TrackModels::SegmentLength, RailHeight, 0.07f});
    }
    return b.Build();
}

// One unit long along x, one deep along z: stretched to the station's size.
std::shared_ptr<const engine::Mesh> BuildDeck() {
    MeshBuilder b;
    // The base reaches from y = -0.02 to exactly DeckHeight, and its colour shows between the
    // planks.
    b.Place(Placement::At({0.0f, DeckHeight * 0.5f - 0.01f, 0.0f}))
        .Tint(LookPalette::DeckGap)
        .Box({1.0f, DeckHeight + 0.02f, 1.0f});
    constexpr int planks = 6;
    for (int i = 0; i < planks; ++i) {
        // Plank middles lie a sixth apart, from -0.417 to 0.417. A plank is 0.02 narrower than its
        // share, and that gap grows when the deck is stretched along z.
        const float z = -0.5f + (static_cast<float>(i) + 0.5f) / planks;
        b.Place(Placement::At({0.0f, DeckHeight, z}))
            .Tint(i % 2 == 0 ? LookPalette::Deck : LookPalette::Wood)
            .Box({0.99f, 0.012f, 1.0f / planks - 0.02f});
    }
    return b.Build();
}

// Posts and a striped awning, the stripes running front to back.
std::shared_ptr<const engine::Mesh> BuildCanopy() {
    constexpr float length = TrackModels::StationLength;
    MeshBuilder b;
    for (float x : {-length * 0.5f + 0.2f, length * 0.5f - 0.2f}) {
        b.Place(Placement::At({x, 0.9f, 0.25f}))
            .Tint(LookPalette::CoasterSupport)
            .Cylinder(0.06f, 1.8f, 10);
    }
    constexpr int stripes = 10;
    const float width = length / stripes;
    for (int i = 0; i < stripes; ++i) {
        // Stripe middles start half a width in from the end, so ten stripes fill the station
        // length exactly.
        const float x = -length * 0.5f + width * (static_cast<float>(i) + 0.5f);
        b.Place(Placement::At({x, 1.85f, 0.0f}, {-18.0f, 0.0f, 0.0f}))
            .Tint(i % 2 == 0 ? LookPalette::CanopyStripe : LookPalette::CanopyWhite)
            .Box({width, 0.05f, 1.1f});
        // The valance along the front edge, stripes swapped.
        b.Place(Placement::At({x, 1.95f, -0.53f}))
            .Tint(i % 2 == 0 ? LookPalette::CanopyWhite : LookPalette::CanopyStripe)
            .Box({width, 0.16f, 0.04f});
    }
    return b.Build();
}

// An arrow head pointing +z, flat on the ground.
void AddArrow(MeshBuilder& b, float x, float y) {
    b.Place(Placement::At({x, y, 0.0f}))
        .Append(*PrismMesh::Make({{-0.16f, -0.09f}, {0.16f, -0.09f}, {0.0f, 0.11f}}, 0.006f,
                                 {LookPalette::MarkerArrow, LookPalette::MarkerArrow}));
}

std::shared_ptr<const engine::Mesh> BuildBoarding() {
    MeshBuilder b;
    // Already lifted by DeckHeight, so the object that carries this mesh belongs at the deck's
    // base, not on top of it. The marker's top is at 0.05, above the planks at 0.041.
    b.Place(Placement::At({0.0f, DeckHeight, 0.0f}))
        .Append(*PrismMesh::Make(PrismMesh::RoundedRect(3.0f, 0.5f, {0.2f, 0.2f, 0.2f, 0.2f}),
                                 0.015f, {LookPalette::Marker, LookPalette::Marker}));
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        // The 0.015 is the height of the marker prism; the two have to change together.
        AddArrow(b, x, DeckHeight + 0.015f);
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildSlot() {
    MeshBuilder b;
    // The inner pad is 0.007 taller than this prism, so it shows on top with 0.08 of rim around
    // it.
    b.Append(*PrismMesh::Make(PrismMesh::RoundedRect(0.86f, 0.86f, {0.22f, 0.22f, 0.22f, 0.22f}),
                              0.015f, {LookPalette::SlotRim, LookPalette::SlotRim}));
    b.Append(*PrismMesh::Make(PrismMesh::RoundedRect(0.7f, 0.7f, {0.16f, 0.16f, 0.16f, 0.16f}),
                              0.022f, {LookPalette::SlotPad, LookPalette::SlotPad}));
    return b.Build();
}

engine::GameObject& Piece(const std::string& name, engine::Transform& parent,
                          const std::shared_ptr<const engine::Mesh>& mesh) {
    engine::GameObject& piece = engine::GameObject::Create(name, &parent);
    piece.AddComponent<engine::MeshRenderer>(mesh, LookMaterials::Painted());
    return piece;
}
}  // namespace

const std::shared_ptr<const engine::Mesh>& TrackModels::SegmentMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildSegment();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& TrackModels::DeckMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildDeck();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& TrackModels::CanopyMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildCanopy();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& TrackModels::BoardingMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildBoarding();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& TrackModels::SlotMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = BuildSlot();
    return mesh;
}

engine::GameObject& TrackModels::BuildTrack(engine::Transform* parent, engine::Vector3 from,
                                            engine::Vector3 to) {
    engine::GameObject& track = engine::GameObject::Create("Track", parent);
    engine::Vector3 along = to - from;
    // The track stays level at the height of from; the height of to is ignored.
    along.y = 0.0f;
    const float length = glm::length(along);
    // Points that coincide on the ground give no direction, so the track falls back to +x instead
    // of dividing by zero.
    const engine::Vector3 direction =
        length > 1e-4f ? along / length : engine::Vector3(1.0f, 0.0f, 0.0f);
    // A turn by yaw about y takes +x, the segment's long axis, to (cos yaw, 0, -sin yaw), hence
    // the minus. A track towards +z gets -90.
    const float yaw = glm::degrees(std::atan2(-direction.z, direction.x));
    // Rounds up, so the last segment may run past the end: a distance of 2.4 segments gets three.
    // There is at least one.
    const int segments = std::max(1, static_cast<int>(std::ceil(length / SegmentLength)));
    for (int i = 0; i < segments; ++i) {
        engine::GameObject& piece =
            Piece("Segment" + std::to_string(i), track.transform(), SegmentMesh());
        // A segment is centred on its own origin, so the half length makes the first one begin
        // exactly at from.
        piece.transform().SetLocalPosition(
            from + direction * (SegmentLength * (static_cast<float>(i) + 0.5f)));
        piece.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    }
    return track;
}

engine::GameObject& TrackModels::BuildStation(engine::Transform* parent,
                                              engine::Vector3 boardingPoint,
                                              engine::Vector3 platformCar) {
    engine::GameObject& station = engine::GameObject::Create("Station", parent);
    // The station takes its x from the car and its height from the boarding point. Its z stays 0,
    // so the z values below are used as they are given.
    station.transform().SetLocalPosition({platformCar.x, boardingPoint.y, 0.0f});
    // From just in front of the boarding point to the car's side.
    const float nearEdge = boardingPoint.z - 0.55f;
    // Keeps the deck at least 0.2 deep when the car is close. With the boarding point at z = 2 and
    // the car at 3.5, the deck runs from 1.45 to 3: its middle is 2.225 and its depth 1.55.
    const float farEdge = std::max(platformCar.z - 0.5f, nearEdge + 0.2f);
    engine::GameObject& deck = Piece("Deck", station.transform(), DeckMesh());
    deck.transform().SetLocalPosition({0.0f, 0.0f, (nearEdge + farEdge) * 0.5f});
    deck.transform().SetLocalScale({StationLength, 1.0f, farEdge - nearEdge});
    engine::GameObject& canopy = Piece("Canopy", station.transform(), CanopyMesh());
    // The station already stands at the boarding point's height, so only the difference to the car
    // is added.
    canopy.transform().SetLocalPosition(
        {0.0f, platformCar.y - boardingPoint.y, platformCar.z + CanopyGap});
    return station;
}

// The renderer goes on the given object itself, not on a child, so the marker follows that
// object's transform.
void TrackModels::AddBoardingPoint(engine::GameObject& point) {
    point.AddComponent<engine::MeshRenderer>(BoardingMesh(), LookMaterials::Painted());
}

void TrackModels::AddWaitingSlot(engine::GameObject& slot) {
    slot.AddComponent<engine::MeshRenderer>(SlotMesh(), LookMaterials::Painted());
}
