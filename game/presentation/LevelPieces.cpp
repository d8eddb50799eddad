/*
 * Builds the level's objects from simple meshes and plain materials. BoardTemplates and
 * SlotTemplate return templates whose functions fill in a GameObject when one is made, while
 * BuildCar creates a car at once under the given parent. Figures and cars are put together the
 * same way: child objects and renderers come first, references to them are gathered in a parts
 * struct, and that struct is moved into the Person or Vehicle component. Meshes are built once and
 * shared, and what else is shared depends on where each material is created.
 */
#include "game/presentation/LevelPieces.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "game/board/IdleAnimationScript.h"
#include "game/board/Person.h"
#include "game/board/SpawnerCounter.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleParts.h"
#include "game/flow/AppConstants.h"
#include "game/flow/SkinType.h"
#include "game/presentation/Animator.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Vector3;

// Each call makes a new material, so pieces share a colour only where they are handed the same
// pointer.
std::shared_ptr<Material> Paint(Color color, engine::ShaderKind shader = engine::ShaderKind::Lit) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

ObjectTemplate Solid(std::string name, std::shared_ptr<const engine::Mesh> mesh,
                     std::shared_ptr<Material> material) {
    // The function captures both pointers by value, which keeps the mesh and material alive as
    // long as the template. Every object made from it gets the same two, so a change to the
    // material reaches them all.
    return ObjectTemplate(std::move(name), [mesh, material](GameObject& object) {
        object.AddComponent<MeshRenderer>(mesh, material);
    });
}

GameObject& Child(GameObject& parent, std::string name, Vector3 local) {
    GameObject& child = GameObject::Create(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(local);
    return child;
}

std::vector<engine::Ref<GameObject>> AddHeadWear(GameObject& head,
                                                 const std::shared_ptr<Material>& material) {
    // Built on the first call and shared by every head afterwards. The array's length is
    // HeadWearCount, so raising that constant without adding a mesh here would leave a null entry.
    static const std::array<std::shared_ptr<const engine::Mesh>, LevelPieces::HeadWearCount> meshes{
        MeshBuilder()
            .Cylinder(0.16f, 0.16f)
            .Place({0.0f, -0.07f, 0.0f})
            .Cylinder(0.24f, 0.02f)
            .Build(),
        MeshBuilder().Sphere(0.15f).Build(), MeshBuilder().Box({0.3f, 0.06f, 0.3f}).Build()};
    std::vector<engine::Ref<GameObject>> hats;
    for (int i = 0; i < LevelPieces::HeadWearCount; ++i) {
        GameObject& hat = Child(head, "HeadWear" + std::to_string(i), {0.0f, 0.18f, 0.0f});
        hat.AddComponent<MeshRenderer>(meshes[static_cast<std::size_t>(i)], material);
        // Each hat starts hidden. The returned list keeps the mesh order, so an index into it
        // names the same shape on every figure.
        hat.SetActive(false);
        hats.emplace_back(&hat);
    }
    return hats;
}

}  // namespace

LevelPieces::LevelPieces(float idleCycleSeconds) : idleCycle(idleCycleSeconds) {}

LevelTemplates LevelPieces::BoardTemplates() const {
    LevelTemplates pieces;
    auto floor = Paint(Color::FromBytes(236, 228, 212));
    auto wall = Paint(Color::FromBytes(142, 186, 120));
    auto wood = Paint(Color::FromBytes(170, 120, 80));
    auto building = Paint(Color::FromBytes(214, 120, 96));

    // The slab is 0.1 thick and centred at -0.05, which puts its top at height 0, where the
    // figures stand. The walls are centred at half their height and so rise from 0 to 0.3.
    auto floorMesh = MeshBuilder().Place({0.0f, -0.05f, 0.0f}).Box({0.96f, 0.1f, 0.96f}).Build();
    auto wallMesh = MeshBuilder().Place({0.0f, 0.15f, 0.0f}).Box({1.0f, 0.3f, 1.0f}).Build();
    // The three rounded walls keep the plain wall's size and differ only in corner radius: 0.12,
    // 0.2 and 0.3.
    auto wallMesh2 =
        MeshBuilder().Place({0.0f, 0.15f, 0.0f}).RoundedBox({1.0f, 0.3f, 1.0f}, 0.12f).Build();
    auto wallMesh3 =
        MeshBuilder().Place({0.0f, 0.15f, 0.0f}).RoundedBox({1.0f, 0.3f, 1.0f}, 0.2f).Build();
    auto wallMesh4 =
        MeshBuilder().Place({0.0f, 0.15f, 0.0f}).RoundedBox({1.0f, 0.3f, 1.0f}, 0.3f).Build();
    // Stands on top of a wall, from 0.3 to 0.6 high, along the negative x edge of the cell.
    auto fenceMesh = MeshBuilder().Place({-0.48f, 0.45f, 0.0f}).Box({0.06f, 0.3f, 1.0f}).Build();
    auto propMesh = MeshBuilder().Place({0.0f, 0.45f, 0.0f}).Sphere(0.22f).Build();
    auto houseMesh =
        MeshBuilder().Place({0.0f, 0.45f, 0.0f}).RoundedBox({0.9f, 0.9f, 0.9f}, 0.1f).Build();
    auto bodyMesh = MeshBuilder().Place({0.0f, 0.3f, 0.0f}).Capsule(0.18f, 0.6f).Build();
    auto headMesh = MeshBuilder().Sphere(0.15f).Build();

    pieces.openBlock = Solid("OpenBlock", floorMesh, floor);
    // The walls and the inner prop share one material, so they change colour together.
    pieces.closedBlock = Solid("ClosedBlock", wallMesh, wall);
    pieces.sideOpenBlock2 = Solid("SideOpenBlock2", wallMesh2, wall);
    pieces.sideOpenBlock3 = Solid("SideOpenBlock3", wallMesh3, wall);
    pieces.sideOpenBlock4 = Solid("SideOpenBlock4", wallMesh4, wall);
    pieces.fence = Solid("Fence", fenceMesh, wood);
    pieces.innerClosedBlockProp = Solid("InnerClosedBlockProp", propMesh, wall);
    pieces.spawnerBlock = ObjectTemplate("SpawnerBlock", [houseMesh, building](GameObject& house) {
        // The house is 0.9 high, so the counter floats 0.3 above its roof.
        GameObject& label = Child(house, "Counter", {0.0f, 1.2f, 0.0f});
        auto& text = label.AddComponent<engine::TextMesh3D>();
        text.SetLineHeight(0.45f);
        // The counter takes a pointer to the text, so the text component has to be added first.
        label.AddComponent<SpawnerCounter>(&text);
        house.AddComponent<MeshRenderer>(houseMesh, building);
    });

    // Two separate materials with the same starting colour, so one can be changed without the
    // other. Both are shared by every figure made from this template.
    auto normal = Paint(Color::White());
    auto outline = Paint(Color::White());
    auto hatMaterial = Paint(Color::FromBytes(60, 60, 70));
    // Copied to a local so that the function captures the number and not this object, which the
    // template may outlive.
    float cycle = idleCycle;
    pieces.personPrefab = ObjectTemplate(
        "Person", [bodyMesh, headMesh, normal, outline, hatMaterial, cycle](GameObject& root) {
            GameObject& model = Child(root, "Model", engine::Vectors::Zero);
            // Added before the rest because both the parts and the idle script below need its
            // address.
            auto& animator = model.AddComponent<Animator>();
            animator.SetIdleCycleSeconds(cycle);
            auto& body = model.AddComponent<MeshRenderer>(bodyMesh, normal);
            GameObject& head = Child(model, "Head", {0.0f, 0.72f, 0.0f});
            auto& face = head.AddComponent<MeshRenderer>(headMesh, normal);
            // The shadow hangs from the root and not from the model, so moving the model does not
            // move it. It lies 0.002 above the floor's top so that the two surfaces do not flicker
            // through each other.
            GameObject& shadow = Child(root, "Shadow", {0.0f, 0.002f, 0.0f});
            shadow.AddComponent<engine::BlobShadow>().SetSize(0.6f);
            PersonParts parts;
            parts.animator = &animator;
            parts.normalMaterial = normal;
            parts.outlineMaterial = outline;
            parts.renderers = {&body, &face};
            parts.headWear = AddHeadWear(head, hatMaterial);
            parts.shadowGroup = &shadow;
            // Taps land on the figure itself, inside its cell.
            root.SetLayer(AppConstants::PersonLayer);
            // The box reaches from the floor to 0.9, just over the top of the head at 0.72 + 0.15
            // = 0.87.
            auto& hit = root.AddComponent<engine::BoxCollider>();
            hit.SetCenter({0.0f, 0.45f, 0.0f});
            hit.SetSize({0.5f, 0.9f, 0.5f});
            // The parts are moved away here, so they must be complete by this line.
            root.AddComponent<Person>(std::move(parts));
            model.AddComponent<IdleAnimationScript>(&animator);
        });
    return pieces;
}

ObjectTemplate LevelPieces::SlotTemplate() const {
    // Half of the 0.02 thickness lifts the disc so that its underside rests at height 0.
    auto mesh = MeshBuilder().Place({0.0f, 0.01f, 0.0f}).Cylinder(0.42f, 0.02f, 24).Build();
    return Solid("WaitingSlot", mesh, Paint(Color::FromBytes(250, 246, 236)));
}

GameObject& LevelPieces::BuildCar(engine::Transform* parent, int index) const {
    // The skin meshes are built once, on the first car, and shared by all later ones.
    static const auto frameAndPaint = [] {
        std::vector<std::shared_ptr<const engine::Mesh>> skins;
        // One body size per skin, in the order of SkinType's values, because the loop below uses
        // the skin's number as the index. A new skin needs its size at the matching place.
        std::array<Vector3, SkinTypeCount> sizes{Vector3{3.0f, 0.5f, 1.2f},
                                                 {3.4f, 0.6f, 1.2f},
                                                 {3.6f, 0.45f, 1.1f},
                                                 {3.2f, 0.55f, 1.3f}};
        for (const Vector3& size : sizes) {
            // The first submesh is the chassis, from 0 to 0.24 high, and the second is the body
            // resting on it. A body 0.5 high is centred at 0.24 + 0.25 = 0.49.
            skins.push_back(MeshBuilder()
                                .Place({0.0f, 0.12f, 0.0f})
                                .Box({size.x, 0.24f, size.z})
                                .NextSubMesh()
                                .Place({0.0f, 0.24f + size.y * 0.5f, 0.0f})
                                .RoundedBox(size, 0.12f)
                                .Build());
        }
        return skins;
    }();
    static const auto seatMesh =
        MeshBuilder().Place({0.0f, 0.25f, 0.0f}).Capsule(0.16f, 0.5f).Build();
    GameObject& car = GameObject::Create("Vehicle" + std::to_string(index), parent);
    auto frame = Paint(Color::FromBytes(90, 90, 100));
    VehicleParts parts;
    // Created anew for each car, so recolouring one car's body or passengers leaves the other cars
    // as they are.
    parts.baseVehicleMaterial = Paint(Color::White());
    parts.basePassengerMaterial = Paint(Color::White());
    for (int skin = 0; skin < SkinTypeCount; ++skin) {
        GameObject& model =
            Child(car, "Skin" + SkinTypeName(static_cast<SkinType>(skin)), engine::Vectors::Zero);
        auto& renderer =
            model.AddComponent<MeshRenderer>(frameAndPaint[static_cast<std::size_t>(skin)], frame);
        // Submesh 1, the body, gets the paint, while the chassis keeps the frame material. Every
        // skin model of the car uses the same paint, so one colour change covers them all.
        renderer.SetSharedMaterial(parts.baseVehicleMaterial, 1);
        // Both lists are filled in skin order, so a skin's number finds its model and its
        // renderer.
        parts.visualTransforms.emplace_back(&model);
        parts.vehicleRenderers.emplace_back(&renderer);
    }
    auto hatMaterial = Paint(Color::FromBytes(60, 60, 70));
    for (int seat = 0; seat < 3; ++seat) {
        // The seats stand at x = -1, 0 and 1 along the car's length.
        GameObject& figure = Child(car, "Seat" + std::to_string(seat),
                                   {-1.0f + static_cast<float>(seat), 0.8f, 0.0f});
        auto& body = figure.AddComponent<MeshRenderer>(seatMesh, parts.basePassengerMaterial);
        GameObject& head = Child(figure, "Head", {0.0f, 0.6f, 0.0f});
        // A seated figure is given only its head wear, and its other parts keep their defaults.
        // Its body renderer goes into the car's own list instead.
        PersonParts seated;
        seated.headWear = AddHeadWear(head, hatMaterial);
        parts.passengers.emplace_back(&figure.AddComponent<Person>(std::move(seated)));
        parts.personRenderers.emplace_back(&body);
    }
    // Added last because it takes over the filled parts. The car starts with no colour and the
    // MatchBox skin.
    car.AddComponent<Vehicle>(std::move(parts), ColorName::Null, SkinType::MatchBox);
    return car;
}
