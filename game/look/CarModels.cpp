/*
 * Models the car skins from simple solids and assembles complete cars from them. The skin meshes
 * are built together on first use and shared between cars. Each has three sub-meshes in a fixed
 * order: details with their own colours, bodywork in the car's colour, then trim; Build gives the
 * renderer its materials in that same order. A car receives every skin as a child with one of them
 * active, then its seats with hidden riders, a plate and a shadow. In car space +x is forward and
 * y = 0 is the ground.
 */
#include "game/look/CarModels.h"

#include <cmath>
#include <string>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Person.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/PersonModel.h"
#include "game/look/Placement.h"
#include "game/look/PrismMesh.h"

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

// Heights and half sizes of the body in car space. The hull in BuildHook and the tub in AddTub
// both end at WallTop.
constexpr float CushionTop = 0.42f;
constexpr float WallTop = 0.68f;
constexpr float HalfLength = 1.6f;
constexpr float HalfWidth = 0.48f;

// Looked up by the value of SkinType, so the order must match the enum, as must the lists in
// Meshes and DefaultTrims.
constexpr std::array<std::string_view, SkinTypeCount> Names{"MatchBox", "TheGoat", "TheHook",
                                                            "TheFrog"};

std::size_t Index(SkinType skin) {
    const auto index = static_cast<std::size_t>(skin);
    // A value outside the table falls back to the first skin, for names and meshes alike.
    return index < Names.size() ? index : 0;
}

// Shared by every skin: floor pan, three axles of wheels, and the seats.
void AddChassis(MeshBuilder& b) {
    // The pan spans y 0.18 to 0.30, and its top is where the tub and the hull begin.
    b.Place(Placement::At({0.0f, 0.24f, 0.0f}))
        .Tint(LookPalette::Chassis)
        .RoundedBox({3.2f, 0.12f, 0.9f}, 0.04f);
    for (float x : {-1.15f, 0.0f, 1.15f}) {
        for (float z : {-0.46f, 0.46f}) {
            // Centre height equals radius, 0.15, so the wheels just touch the ground.
            b.Place(Placement::At({x, 0.15f, z}, {90.0f, 0.0f, 0.0f}))
                .Tint(LookPalette::Wheel)
                .Cylinder(0.15f, 0.1f, 16);
            // Pushing the hub out by 5 percent puts its outer face at 0.533 against the wheel's
            // 0.51, so it shows.
            b.Place(Placement::At({x, 0.15f, z * 1.05f}, {90.0f, 0.0f, 0.0f}))
                .Tint(LookPalette::Hub)
                .Cylinder(0.06f, 0.1f, 10);
        }
    }
    for (float x : CarModels::SeatX) {
        // The cushion is 0.1 thick and centred 0.05 lower, which brings its top to CushionTop.
        b.Place(Placement::At({x, CushionTop - 0.05f, 0.0f}))
            .Tint(LookPalette::Seat)
            .RoundedBox({0.52f, 0.1f, 0.74f}, 0.04f);
        // The backrest stands on the -x side of the cushion, so the seats face the front of the
        // car.
        b.Place(Placement::At({x - 0.32f, 0.6f, 0.0f})).RoundedBox({0.1f, 0.44f, 0.74f}, 0.04f);
    }
}

// The tub around the seats, in the car's colour.
void AddTub(MeshBuilder& b, float radius) {
    // Height 0.38 and centre 0.49 fill the space from the pan's top at 0.30 to WallTop at 0.68.
    // The walls use whatever tint and sub-mesh the caller has set.
    const float height = WallTop - 0.3f;
    const float y = 0.3f + height * 0.5f;
    // Moving each wall in by half its 0.1 thickness puts the outer face exactly on HalfWidth; the
    // end walls do the same with HalfLength.
    for (float z : {-HalfWidth + 0.05f, HalfWidth - 0.05f}) {
        b.Place(Placement::At({0.0f, y, z})).RoundedBox({2 * HalfLength, height, 0.1f}, radius);
    }
    for (float x : {-HalfLength + 0.05f, HalfLength - 0.05f}) {
        b.Place(Placement::At({x, y, 0.0f})).RoundedBox({0.1f, height, 2 * HalfWidth}, radius);
    }
}

void AddEye(MeshBuilder& b, const Vector3& at, float radius, const Vector3& looking) {
    b.Place(Placement::At(at)).Tint(LookPalette::EyeWhite).Sphere(radius, 12);
    // The pupil's centre is 0.62 of the radius out and its own radius is 0.5, so it reaches 1.12
    // and bulges slightly from the white. The direction can have any length except zero. The tint
    // is left on the pupil colour, so callers set theirs again afterwards.
    b.Place(Placement::At(at + glm::normalize(looking) * radius * 0.62f))
        .Tint(LookPalette::Pupil)
        .Sphere(radius * 0.5f, 10);
}

std::shared_ptr<const engine::Mesh> BuildMatchBox() {
    MeshBuilder b;
    AddChassis(b);
    // A striking strip on each side over the label, and matchsticks standing along the front as a
    // bumper.
    for (float side : {-1.0f, 1.0f}) {
        // The strip's outer face is at 0.497 and the label's at 0.495. That 0.002 keeps the strip
        // in front of the label it crosses.
        b.Place(Placement::At({-0.8f, 0.5f, side * (HalfWidth + 0.012f)}))
            .Tint(LookPalette::WoodDark)
            .Box({0.5f, 0.1f, 0.01f});
    }
    for (int i = 0; i < 5; ++i) {
        // Five sticks at z -0.34, -0.17, 0, 0.17 and 0.34, even about the middle.
        const float z = -0.34f + 0.17f * static_cast<float>(i);
        b.Place(Placement::At({1.68f, 0.46f, z})).Tint(LookPalette::Wood).Box({0.05f, 0.4f, 0.05f});
        b.Place(Placement::Scaled({1.68f, 0.7f, z}, {1.0f, 1.35f, 1.0f}))
            .Tint(LookPalette::MatchHead)
            .Sphere(0.045f, 10);
    }
    // From here on the geometry takes the car's colour. White vertices leave that colour to the
    // material.
    b.NextSubMesh();
    b.Tint(Color::White());
    AddTub(b, 0.02f);
    // Trim starts here and stays white, so the trim material alone sets its colour.
    b.NextSubMesh();
    // The label on each side, in the skin's trim.
    for (float side : {-1.0f, 1.0f}) {
        b.Place(Placement::At({0.0f, 0.5f, side * (HalfWidth + 0.005f)}))
            .RoundedBox({2.3f, 0.2f, 0.02f}, 0.008f);
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildGoat() {
    MeshBuilder b;
    AddChassis(b);
    const Color face = LookPalette::GoatFace;
    b.Place(Placement::Scaled({1.9f, 0.9f, 0.0f}, {1.1f, 1.0f, 0.95f}))
        .Tint(face)
        .Sphere(0.34f, 18);
    // The muzzle and the beard below still use the face tint.
    b.Place(Placement::Scaled({2.2f, 0.76f, 0.0f}, {1.0f, 0.85f, 1.0f})).Sphere(0.21f, 16);
    b.Place(Placement::At({2.22f, 0.5f, 0.0f}, {0.0f, 0.0f, -15.0f})).Capsule(0.06f, 0.26f, 10);
    b.Place(Placement::Scaled({2.4f, 0.8f, 0.0f}, {0.6f, 0.6f, 1.2f}))
        .Tint(LookPalette::FlowerPink)
        .Sphere(0.06f, 10);
    for (float side : {-1.0f, 1.0f}) {
        AddEye(b, {2.1f, 1.02f, side * 0.16f}, 0.08f, {1.0f, 0.15f, side * 0.3f});
        // AddEye has just left the pupil tint on the builder, so the ear needs the face colour
        // again. Multiplying the angle by the side mirrors the ears.
        b.Place(Placement::At({1.86f, 0.98f, side * 0.4f}, {side * -35.0f, 0.0f, -10.0f},
                              {0.5f, 0.28f, 1.0f}))
            .Tint(face)
            .Sphere(0.2f, 12);
    }
    b.Place(Placement::At({-1.72f, 0.78f, 0.0f}, {0.0f, 0.0f, 30.0f}))
        .Tint(face)
        .Capsule(0.08f, 0.26f, 10);
    b.NextSubMesh();
    b.Tint(Color::White());
    AddTub(b, 0.06f);
    // A collar under the goat's chin, in the car's colour.
    b.Place(Placement::At({1.74f, 0.64f, 0.0f}, {0.0f, 0.0f, 20.0f})).Cylinder(0.32f, 0.14f, 18);
    b.NextSubMesh();
    // Horns sweep back and curl down, in the skin's trim.
    for (float side : {-1.0f, 1.0f}) {
        // Three capsules make one horn, tilting from 35 to 85 to 150 degrees as their radius falls
        // from 0.075 to 0.055.
        b.Place(Placement::At({1.78f, 1.3f, side * 0.15f}, {side * 15.0f, 0.0f, 35.0f}))
            .Capsule(0.075f, 0.5f, 12);
        b.Place(Placement::At({1.58f, 1.46f, side * 0.2f}, {side * 18.0f, 0.0f, 85.0f}))
            .Capsule(0.065f, 0.3f, 12);
        b.Place(Placement::At({1.44f, 1.38f, side * 0.22f}, {side * 18.0f, 0.0f, 150.0f}))
            .Capsule(0.055f, 0.2f, 10);
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildHook() {
    MeshBuilder b;
    AddChassis(b);
    // Portholes (their rims are trim) and a wooden rim along the sides; a little flag at the
    // stern.
    for (float side : {-1.0f, 1.0f}) {
        for (float x : {-0.9f, 0.0f, 0.9f}) {
            // The glass reaches 0.515 and the trim rim, added in the last sub-mesh, 0.505. The
            // glass stands 0.01 proud and the larger rim shows as a ring 0.03 wide.
            b.Place(Placement::At({x, 0.45f, side * (HalfWidth + 0.02f)}, {90.0f, 0.0f, 0.0f}))
                .Tint(LookPalette::Porthole)
                .Cylinder(0.06f, 0.03f, 14);
        }
        b.Place(Placement::At({0.0f, WallTop + 0.02f, side * (HalfWidth - 0.05f)}))
            .Tint(LookPalette::WoodDark)
            .RoundedBox({3.2f, 0.05f, 0.14f}, 0.02f);
    }
    b.Place(Placement::At({-1.5f, 1.05f, 0.0f}))
        .Tint(LookPalette::WoodDark)
        .Cylinder(0.03f, 0.8f, 8);
    // Turned about x, the flat triangle stands upright, with its point trailing 0.34 behind the
    // pole.
    b.Place(Placement::At({-1.5f, 1.28f, 0.0f}, {-90.0f, 0.0f, 0.0f}))
        .Tint(LookPalette::TopHat)
        .Append(*PrismMesh::Make({{0.0f, 0.0f}, {0.0f, 0.26f}, {-0.34f, 0.13f}}, 0.02f));
    b.NextSubMesh();
    b.Tint(Color::White());
    // Hull: straight sides and a pointed bow.
    b.Place(Placement::At({0.0f, 0.3f, 0.0f}))
        .Append(*PrismMesh::Make({{-HalfLength, -HalfWidth},
                                  {1.3f, -HalfWidth},
                                  {2.08f, 0.0f},
                                  {1.3f, HalfWidth},
                                  {-HalfLength, HalfWidth}},
                                 0.08f, {}, 10.0f));
    // The sides run from -1.6 to 1.3 in x, ending where the hull outline starts to narrow.
    for (float z : {-HalfWidth + 0.05f, HalfWidth - 0.05f}) {
        b.Place(Placement::At({-0.15f, 0.49f, z})).RoundedBox({2.9f, 0.38f, 0.1f}, 0.02f);
    }
    b.Place(Placement::At({-HalfLength + 0.05f, 0.49f, 0.0f}))
        .RoundedBox({0.1f, 0.38f, 0.96f}, 0.02f);
    // A solid wedge closes the bow up to WallTop. It starts at 1.28, 0.02 inside the ends of the
    // side walls, so no crack opens at the joint.
    b.Place(Placement::At({0.0f, 0.3f, 0.0f}))
        .Append(*PrismMesh::Make({{1.28f, -HalfWidth}, {2.08f, 0.0f}, {1.28f, HalfWidth}},
                                 WallTop - 0.3f, {}, 10.0f));
    b.NextSubMesh();
    // The hook rises from the bow and curls forward, in the skin's trim like the porthole rims.
    b.Place(Placement::At({2.0f, 1.02f, 0.0f})).Capsule(0.085f, 0.74f, 12);
    const Vector3 centre{2.3f, 1.34f, 0.0f};
    constexpr float radius = 0.3f;
    constexpr int beads = 12;
    // The inclusive bound gives 13 spheres, with one at each end of the curve.
    for (int i = 0; i <= beads; ++i) {
        const float t = static_cast<float>(i) / beads;
        // The angle runs from pi to -0.3 pi, over the top and down the front. The first bead is at
        // x 2.3 - 0.3 = 2.0, in line with the shank, and the last near (2.48, 1.10). The bead
        // radius shrinks from 0.085 to 0.04 on the way.
        const float a = 3.14159265f * (1.0f - t * 1.3f);
        b.Place(Placement::At(centre + Vector3(std::cos(a), std::sin(a), 0.0f) * radius))
            .Sphere(0.085f - 0.045f * t, 10);
    }
    for (float side : {-1.0f, 1.0f}) {
        for (float x : {-0.9f, 0.0f, 0.9f}) {
            b.Place(Placement::At({x, 0.45f, side * (HalfWidth + 0.01f)}, {90.0f, 0.0f, 0.0f}))
                .Cylinder(0.09f, 0.03f, 14);
        }
    }
    return b.Build();
}

std::shared_ptr<const engine::Mesh> BuildFrog() {
    MeshBuilder b;
    AddChassis(b);
    for (float side : {-1.0f, 1.0f}) {
        // The eyes belong to the first sub-mesh and keep their own colours; the sockets around
        // them come later, in the car's colour.
        AddEye(b, {1.86f, 1.0f, side * 0.24f}, 0.11f, {1.0f, 0.15f, side * 0.15f});
    }
    b.Place(Placement::At({2.08f, 0.62f, 0.0f}, {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.35f}))
        .Tint(LookPalette::Mouth)
        .Capsule(0.035f, 0.56f, 10);
    b.NextSubMesh();
    b.Tint(Color::White());
    AddTub(b, 0.08f);
    // A wide, low sphere overlaps the tub's front wall to form the head, and the eye sockets rise
    // from it.
    b.Place(Placement::Scaled({1.72f, 0.7f, 0.0f}, {0.75f, 0.6f, 1.15f})).Sphere(0.46f, 18);
    for (float side : {-1.0f, 1.0f}) {
        b.Place(Placement::At({1.84f, 0.94f, side * 0.24f})).Sphere(0.14f, 14);
        b.Place(Placement::Scaled({1.35f, 0.24f, side * 0.56f}, {1.3f, 0.45f, 0.8f}))
            .Sphere(0.16f, 12);
        b.Place(Placement::Scaled({-1.3f, 0.36f, side * 0.58f}, {1.8f, 0.8f, 0.7f}))
            .Sphere(0.2f, 12);
    }
    b.NextSubMesh();
    // Cheeks in the skin's trim.
    for (float side : {-1.0f, 1.0f}) {
        b.Place(Placement::Scaled({2.0f, 0.72f, side * 0.34f}, {0.4f, 0.35f, 0.4f}))
            .Sphere(0.12f, 10);
    }
    return b.Build();
}

const std::array<std::shared_ptr<const engine::Mesh>, SkinTypeCount>& Meshes() {
    // The first request for any skin builds them all.
    static const std::array<std::shared_ptr<const engine::Mesh>, SkinTypeCount> meshes{
        BuildMatchBox(), BuildGoat(), BuildHook(), BuildFrog()};
    return meshes;
}
}  // namespace

CarTrims CarModels::DefaultTrims() {
    // One trim per skin, in SkinType order; Build picks from the list by the same index.
    return {LookPalette::Label, LookPalette::Horn, LookPalette::Steel, LookPalette::FlowerPink};
}

std::string_view CarModels::Name(SkinType skin) {
    return Names[Index(skin)];
}

float CarModels::Front(SkinType skin) {
    // Measured from the mesh, so ornaments count: the match heads carry the MatchBox front to
    // about 1.725, beyond the tub's 1.6.
    return SkinMesh(skin)->boundsMax().x;
}

float CarModels::Back(SkinType skin) {
    return SkinMesh(skin)->boundsMin().x;
}

float CarModels::Length(SkinType skin) {
    // Back is negative, so subtracting it adds the rear half: for the MatchBox about 1.725 + 1.6 =
    // 3.325.
    return Front(skin) - Back(skin);
}

const std::shared_ptr<const engine::Mesh>& CarModels::SkinMesh(SkinType skin) {
    return Meshes()[Index(skin)];
}

CarFigure CarModels::Build(engine::GameObject& car, const CarTrims& trims,
                           FigureDetail::Thresholds riderDetail) {
    CarFigure built;
    built.parts.baseVehicleMaterial = LookMaterials::CarPaint();
    built.parts.basePassengerMaterial = LookMaterials::FigureNormal();
    for (int i = 0; i < SkinTypeCount; ++i) {
        const auto skin = static_cast<SkinType>(i);
        engine::GameObject& model =
            engine::GameObject::Create(std::string(Name(skin)), &car.transform());
        auto& renderer = model.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(SkinMesh(skin));
        // One material per sub-mesh, in the order the builders open them. Swapping two would paint
        // the details in the car's colour or the body in trim.
        renderer.SetSharedMaterials({LookMaterials::Painted(), built.parts.baseVehicleMaterial,
                                     LookMaterials::Trim(trims[static_cast<std::size_t>(i)])});
        model.SetActive(skin == SkinType::MatchBox);
        // Both lists grow in the same pass, so an index means the same skin in each.
        built.parts.visualTransforms.emplace_back(&model);
        built.parts.vehicleRenderers.emplace_back(&renderer);
    }
    for (int i = 0; i < SeatCount; ++i) {
        engine::GameObject& seat =
            engine::GameObject::Create("Seat" + std::to_string(i), &car.transform());
        seat.transform().SetLocalPosition({SeatX[static_cast<std::size_t>(i)], SeatHeight, 0.0f});
        // A quarter turn about y takes the seat's +z to the car's +x, so a rider looking along +z
        // faces forward.
        seat.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        engine::GameObject& rider = engine::GameObject::Create("Rider", &seat.transform());
        PersonFigure figure = PersonModel::BuildSeated(rider, riderDetail);
        // The renderers have to be copied before figure.parts is moved into the Person below;
        // afterwards the list could be empty. Riders of all seats end up in one list.
        for (const auto& renderer : figure.parts.renderers) {
            built.parts.personRenderers.push_back(renderer);
        }
        Person& person = rider.AddComponent<Person>(std::move(figure.parts));
        rider.SetActive(false);
        built.parts.passengers.emplace_back(&person);
        built.seats[static_cast<std::size_t>(i)] = &seat;
    }
    engine::GameObject& plate = engine::GameObject::Create("Plate", &car.transform());
    built.plate = &plate.AddComponent<engine::MeshRenderer>();
    plate.SetActive(false);

    engine::GameObject& shadow = engine::GameObject::Create("Shadow", &car.transform());
    // Raised 0.02 so the shadow does not flicker against the ground at the same height.
    shadow.transform().SetLocalPosition({0.1f, 0.02f, 0.0f});
    // Stretches the blob along the car: a size of 1.7 becomes 4.25 in x and stays 1.7 across.
    shadow.transform().SetLocalScale({2.5f, 1.0f, 1.0f});
    auto& blob = shadow.AddComponent<engine::BlobShadow>();
    blob.SetSize(1.7f);
    blob.material().SetColor(LookPalette::Shadow);
    return built;
}
