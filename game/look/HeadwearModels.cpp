/*
 * Builds one mesh for each of four hats around the head's crown point and hands them out by index.
 * Meshes builds all four on its first call and keeps them, so figures share them; Name, Mesh and
 * Add check the index through Valid before an array is touched. Add hangs a hat on a head switched
 * off, so whoever dresses the figure has to activate it.
 */
#include "game/look/HeadwearModels.h"

#include <array>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/LatheMesh.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"

namespace {
// The position here is the hat index and must match the order of the builders in Meshes.
constexpr std::array<std::string_view, HeadwearModels::Count> Names{"Cap", "PartyHat", "TopHat",
                                                                    "Crown"};

// Crown point of the head is the origin; hats reach a little down over the skull.
std::shared_ptr<const engine::Mesh> BuildCap() {
    engine::MeshBuilder builder;
    // The radii divided by their x give a scale of (1, 0.72, 1), so a sphere of radius 0.2 becomes
    // 0.2 by 0.144 by 0.2, the same as CapRadii.
    builder
        .Place(Placement::Scaled(HeadwearModels::CapCentre,
                                 HeadwearModels::CapRadii / HeadwearModels::CapRadii.x))
        .Tint(LookPalette::Cap)
        .Sphere(HeadwearModels::CapRadii.x, 16);
    builder.Place(Placement::Scaled({0.0f, -0.09f, 0.17f}, {1.0f, 1.0f, 1.2f}))
        .Cylinder(0.13f, 0.025f, 16);
    builder.Place(Placement::At({0.0f, 0.075f, 0.0f}))
        .Tint(LookPalette::CapButton)
        .Sphere(0.035f, 8);
    return builder.Build();
}

std::shared_ptr<const engine::Mesh> BuildPartyHat() {
    using P = LatheMesh::ProfilePoint;
    const engine::Color a = LookPalette::PartyStripe;
    const engine::Color b = LookPalette::PartyStripeLight;
    engine::MeshBuilder builder;
    // Worn towards the front, tipped forward, so the back of the head keeps its print.
    builder.Place(Placement::At({0.0f, -0.04f, 0.06f}, {12.0f, 0.0f, 8.0f}))
        .Append(*LatheMesh::Make({P{0.0f, 0.0f, a}, P{0.1f, 0.0f, a}, P{0.077f, 0.08f, b},
                                  P{0.054f, 0.16f, a}, P{0.03f, 0.24f, b}, P{0.0f, 0.32f, b}},
                                 16, 20.0f));
    // This is the cone's tip worked out by hand: (0, 0.32, 0) tilted 12 degrees about x and 8
    // about z, then moved by (0, −0.04, 0.06). Changing the tilt, base or height means recomputing
    // it.
    builder.Place(Placement::At({-0.045f, 0.27f, 0.126f}))
        .Tint(LookPalette::PartyPompom)
        .Sphere(0.045f, 10);
    return builder.Build();
}

std::shared_ptr<const engine::Mesh> BuildTopHat() {
    using P = LatheMesh::ProfilePoint;
    const engine::Color hat = LookPalette::TopHat;
    const engine::Color band = LookPalette::TopHatBand;
    engine::MeshBuilder builder;
    constexpr float top = HeadwearModels::TopHatHeight;
    // The point at radius 0.13 and y = 0.025 carries the band colour, so the ribbon runs from
    // there up to 0.075.
    builder
        .Place(Placement::At(HeadwearModels::TopHatBase, {HeadwearModels::TopHatTilt, 0.0f, 0.0f}))
        .Append(*LatheMesh::Make(
            {P{0.0f, 0.0f, hat}, P{0.23f, 0.0f, hat}, P{0.23f, 0.025f, hat}, P{0.13f, 0.025f, band},
             P{0.135f, 0.075f, hat}, P{0.14f, top, hat}, P{0.0f, top, hat}},
            20));
    return builder.Build();
}

std::shared_ptr<const engine::Mesh> BuildCrown() {
    using P = LatheMesh::ProfilePoint;
    const engine::Color gold = LookPalette::CrownBronze;
    engine::MeshBuilder builder;
    // The profile is 0.09 tall, so lowering its base by 0.09 puts the flat top on CrownTop.
    builder.Place(Placement::At(HeadwearModels::CrownTop - engine::Vector3(0.0f, 0.09f, 0.0f)))
        .Append(*LatheMesh::Make({P{0.0f, 0.0f, gold}, P{0.14f, 0.0f, gold}, P{0.15f, 0.09f, gold},
                                  P{0.0f, 0.09f, gold}},
                                 20));
    constexpr int points = 5;
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / points;
        const engine::Vector3 rim{std::sin(a) * 0.14f, 0.07f, std::cos(a) * 0.14f};
        // The 45 degrees stand the square on a corner: its tip reaches about 0.057 above its
        // centre, and the ball placed 0.07 up with radius 0.025 covers it.
        builder.Place(Placement::At(rim, {45.0f, glm::degrees(a), 0.0f}))
            .Tint(gold)
            .Box({0.02f, 0.08f, 0.08f});
        builder.Place(Placement::At(rim + engine::Vector3(0.0f, 0.07f, 0.0f))).Sphere(0.025f, 8);
        // Scaling by 1.06 moves the jewel out to radius 0.148, about where the wall lies at that
        // height, so roughly half of it stays sunk.
        builder.Place(Placement::At(rim * 1.06f + engine::Vector3(0.0f, -0.045f, 0.0f)))
            .Tint(LookPalette::CrownJewel)
            .Sphere(0.022f, 8);
    }
    return builder.Build();
}

const std::array<std::shared_ptr<const engine::Mesh>, HeadwearModels::Count>& Meshes() {
    static const std::array<std::shared_ptr<const engine::Mesh>, HeadwearModels::Count> meshes{
        BuildCap(), BuildPartyHat(), BuildTopHat(), BuildCrown()};
    return meshes;
}

bool Valid(int index) {
    return index >= 0 && index < HeadwearModels::Count;
}
}  // namespace

std::string_view HeadwearModels::Name(int index) {
    return Valid(index) ? Names[static_cast<std::size_t>(index)] : std::string_view();
}

std::shared_ptr<const engine::Mesh> HeadwearModels::Mesh(int index) {
    return Valid(index) ? Meshes()[static_cast<std::size_t>(index)] : nullptr;
}

engine::GameObject* HeadwearModels::Add(engine::Transform& head, engine::Vector3 crown, int index) {
    if (!Valid(index)) {
        return nullptr;
    }
    engine::GameObject& hat = engine::GameObject::Create(std::string(Name(index)), &head);
    hat.transform().SetLocalPosition(crown);
    hat.AddComponent<engine::MeshRenderer>(Mesh(index), LookMaterials::Painted());
    hat.SetActive(false);
    return &hat;
}
