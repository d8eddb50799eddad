/*
 * Builds a passenger figure out of game objects: a model with an animator, joints hanging from the
 * hips, a renderer on each part, hats, and the animation that moves the joints. The meshes are
 * made once per level of detail and shared by the figures. BuildFigure serves both standing and
 * seated figures and returns references to what it made; a seated one gets no prints and no
 * shadow. The animator and the joints have to exist before the animation, which is created from
 * them.
 */
#include "game/look/PersonModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/FigureDetail.h"
#include "game/look/HeadwearModels.h"
#include "game/look/HeadwearOutline.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/presentation/Animator.h"

namespace {
// Joint places, in the space of the part they hang from.
constexpr engine::Vector3 HeadJoint{0.0f, 0.40f, 0.0f};
// Left is negative x. Shoulders and hips are measured from the "Body" joint, which sits at hip
// height.
constexpr engine::Vector3 ShoulderLeft{-0.2f, 0.31f, 0.0f};
constexpr engine::Vector3 ShoulderRight{0.2f, 0.31f, 0.0f};
constexpr engine::Vector3 HipLeft{-0.085f, 0.0f, 0.0f};
constexpr engine::Vector3 HipRight{0.085f, 0.0f, 0.0f};
// Legs and shoes are shades of the figure's colour.
constexpr engine::Color LegShade{0.82f, 0.82f, 0.86f};
constexpr engine::Color ShoeShade{0.55f, 0.55f, 0.62f};

engine::GameObject& Joint(const char* name, engine::GameObject& parent, engine::Vector3 at) {
    engine::GameObject& joint = engine::GameObject::Create(name, &parent.transform());
    joint.transform().SetLocalPosition(at);
    return joint;
}

engine::MeshRenderer& Paint(engine::GameObject& part,
                            const std::shared_ptr<const engine::Mesh>& mesh,
                            const std::shared_ptr<engine::Material>& material) {
    return part.AddComponent<engine::MeshRenderer>(mesh, material);
}

// The segments around each part's round shapes: a figure a few dozen pixels tall looks the same
// with far fewer.
struct Roundness {
    int body;
    int head;
    int eye;
    int pupil;
    int cheek;
    int limb;
    int shoe;
};

// The values follow the order of the fields. This set is also the reference for Fitted, so
// changing it alters the widths of the coarser levels too.
constexpr Roundness FullRoundness{12, 14, 8, 6, 6, 8, 8};

// A shape of fewer segments lies inside the round one by more; widened so its outline covers
// the area the full-detail shape covers, a coarse part looks as thick as a fine one.
float Fitted(float radius, int segments, int fullSegments) {
    // A polygon of n corners covers sin(turn) / turn of its circle, so the root of the inverse is
    // the factor its radius needs. It takes at least three segments; with two the sine is
    // practically zero.
    auto coverage = [](int n) {
        const float turn = 2.0f * 3.14159265f / static_cast<float>(n);
        return std::sqrt(turn / std::sin(turn));
    };
    // Going from 12 to 8 segments gives 1.054 / 1.023, a radius 3% larger; from 8 to 4 it is 19%.
    // At full detail the radius is unchanged.
    return radius * coverage(segments) / coverage(fullSegments);
}

// Body, head, limbs and shoes are widened through Fitted; the small parts of the face keep their
// plain radius at every level.
PersonMeshes MakeMeshes(const Roundness& round) {
    const Roundness& full = FullRoundness;
    PersonMeshes meshes;
    engine::MeshBuilder body;
    body.Place(Placement::Scaled({0.0f, PersonModel::BodyCentreY, 0.0f},
                                 {1.0f, 1.0f, PersonModel::BodyDepth}))
        .Capsule(Fitted(PersonModel::BodyRadius, round.body, full.body), PersonModel::BodyHeight,
                 round.body);
    meshes.body = body.Build();

    engine::MeshBuilder head;
    head.Place(Placement::At(PersonModel::HeadCentre))
        .Sphere(Fitted(PersonModel::HeadRadius, round.head, full.head), round.head);
    meshes.head = head.Build();

    engine::MeshBuilder face;
    for (float side : {-1.0f, 1.0f}) {
        face.Place(Placement::Scaled({side * 0.07f, 0.17f, 0.16f}, {1.0f, 1.15f, 0.5f}))
            .Tint(LookPalette::EyeWhite)
            .Sphere(0.05f, round.eye);
        // The pupil reaches 0.18 + 0.03 × 0.5 = 0.195 forward and the white 0.185, so the pupil
        // shows in front of it.
        face.Place(Placement::Scaled({side * 0.07f, 0.165f, 0.18f}, {1.0f, 1.1f, 0.5f}))
            .Tint(LookPalette::Pupil)
            .Sphere(0.03f, round.pupil);
        face.Place(Placement::Scaled({side * 0.12f, 0.10f, 0.125f}, {1.0f, 0.7f, 0.4f}))
            .Tint(LookPalette::FlowerPink)
            .Sphere(0.032f, round.cheek);
    }
    // A sphere stretched sideways and flattened into a mouth; it shares the segment count of the
    // cheeks.
    face.Place(Placement::Scaled({0.0f, 0.085f, 0.162f}, {1.5f, 0.6f, 0.5f}))
        .Tint(LookPalette::Mouth)
        .Sphere(0.025f, round.cheek);
    meshes.face = face.Build();

    engine::MeshBuilder arm;
    // The capsule runs from 0.03 above the joint to 0.25 below it, so the arm turns about the
    // shoulder and its upper end overlaps the body. One mesh serves both arms.
    arm.Place(Placement::At({0.0f, -0.11f, 0.0f}))
        .Capsule(Fitted(0.058f, round.limb, full.limb), 0.28f, round.limb);
    meshes.arm = arm.Build();

    engine::MeshBuilder leg;
    leg.Place(Placement::At({0.0f, -0.11f, 0.0f}))
        .Tint(LegShade)
        .Capsule(Fitted(0.07f, round.limb, full.limb), 0.24f, round.limb);
    // Pushed forward and stretched along z, so the shoe points the way the face looks.
    leg.Place(Placement::Scaled({0.0f, -0.215f, 0.035f}, {1.0f, 0.62f, 1.4f}))
        .Tint(ShoeShade)
        .Sphere(Fitted(0.075f, round.shoe, full.shoe), round.shoe);
    meshes.leg = leg.Build();
    return meshes;
}
}  // namespace

const PersonMeshes& PersonModel::DetailMeshes(int level) {
    // Body, head, eye, pupil, cheek, limb, shoe.
    static const std::array<PersonMeshes, FigureDetail::LevelCount> meshes{
        MakeMeshes(FullRoundness), MakeMeshes({8, 10, 6, 4, 4, 6, 6}),
        MakeMeshes({8, 10, 4, 4, 4, 4, 4})};
    // Levels out of range use the nearest one: −1 gives the finest, a large number the coarsest.
    return meshes[static_cast<std::size_t>(std::clamp(level, 0, FigureDetail::LevelCount - 1))];
}

PersonFigure PersonModel::Build(engine::GameObject& figure, FigureDetail::Thresholds detail) {
    return BuildFigure(figure, false, detail);
}

PersonFigure PersonModel::BuildSeated(engine::GameObject& figure, FigureDetail::Thresholds detail) {
    return BuildFigure(figure, true, detail);
}

// Common path of Build and BuildSeated. The order matters where later components take references
// to earlier objects, as the detail, outline and animation components do.
PersonFigure PersonModel::BuildFigure(engine::GameObject& figure, bool seated,
                                      FigureDetail::Thresholds detail) {
    PersonFigure built;
    built.parts.normalMaterial = LookMaterials::FigureNormal();
    built.parts.outlineMaterial = LookMaterials::FigureOutline();
    const auto& normal = built.parts.normalMaterial;

    engine::GameObject& model = engine::GameObject::Create("Model", &figure.transform());
    Animator& animator = model.AddComponent<Animator>();
    built.model = &model;
    built.parts.animator = &animator;

    engine::GameObject& hips = Joint("Body", model, {0.0f, HipsHeight, 0.0f});
    engine::GameObject& head = Joint("Head", hips, HeadJoint);
    engine::GameObject& armLeft = Joint("ArmLeft", hips, ShoulderLeft);
    engine::GameObject& armRight = Joint("ArmRight", hips, ShoulderRight);
    engine::GameObject& legLeft = Joint("LegLeft", hips, HipLeft);
    engine::GameObject& legRight = Joint("LegRight", hips, HipRight);
    // The last value is the hips' rest position and must match the place given to "Body" above,
    // because PersonAnimation sets the hips to it plus the lift on every step.
    built.rig = {&hips, &head, &armLeft, &armRight, &legLeft, &legRight, {0.0f, HipsHeight, 0.0f}};

    const PersonMeshes& full = DetailMeshes(0);
    const PersonMeshes& low = DetailMeshes(1);
    const PersonMeshes& tiny = DetailMeshes(2);
    engine::MeshRenderer& body = Paint(hips, full.body, normal);
    engine::MeshRenderer& headRenderer = Paint(head, full.head, normal);
    engine::MeshRenderer& armLeftRenderer = Paint(armLeft, full.arm, normal);
    engine::MeshRenderer& armRightRenderer = Paint(armRight, full.arm, normal);
    engine::MeshRenderer& legLeftRenderer = Paint(legLeft, full.leg, normal);
    engine::MeshRenderer& legRightRenderer = Paint(legRight, full.leg, normal);
    // The face is left out: it has a painted material of its own, so code that goes through these
    // renderers does not reach it.
    built.parts.renderers = {&body,
                             &headRenderer,
                             &armLeftRenderer,
                             &armRightRenderer,
                             &legLeftRenderer,
                             &legRightRenderer};
    engine::MeshRenderer& face = Paint(engine::GameObject::Create("Face", &head.transform()),
                                       full.face, LookMaterials::Painted());
    // Each part lists its meshes in the order of the levels. The face is included here, since it
    // changes detail along with the rest.
    model.AddComponent<FigureDetail>(
        std::vector<FigureDetail::Part>{{&body, {full.body, low.body, tiny.body}},
                                        {&headRenderer, {full.head, low.head, tiny.head}},
                                        {&face, {full.face, low.face, tiny.face}},
                                        {&armLeftRenderer, {full.arm, low.arm, tiny.arm}},
                                        {&armRightRenderer, {full.arm, low.arm, tiny.arm}},
                                        {&legLeftRenderer, {full.leg, low.leg, tiny.leg}},
                                        {&legRightRenderer, {full.leg, low.leg, tiny.leg}}},
        detail);

    std::vector<engine::Ref<engine::MeshRenderer>> hats;
    // Every hat is created up front, and headWear keeps index order, so entry i is headwear model
    // i.
    for (int i = 0; i < HeadwearModels::Count; ++i) {
        engine::GameObject* hat = HeadwearModels::Add(head.transform(), Crown, i);
        built.parts.headWear.emplace_back(hat);
        hats.emplace_back(hat->GetComponent<engine::MeshRenderer>());
    }
    model.AddComponent<HeadwearOutline>(&body, std::move(hats));

    if (!seated) {
        // One print object under the hips and one under the head, so each moves with its joint.
        // For a seated figure both references stay empty.
        for (engine::GameObject* part : {&hips, &head}) {
            engine::GameObject& print = engine::GameObject::Create("Print", &part->transform());
            auto& renderer = print.AddComponent<engine::MeshRenderer>();
            (part == &hips ? built.shirtPrint : built.headPrint) = &renderer;
            // Inactive because the renderer has no mesh yet; whoever assigns one also has to
            // activate the object.
            print.SetActive(false);
        }

        // Hangs from the figure rather than from the hips, so the animation's lift and lean do not
        // move it.
        engine::GameObject& shadow = Joint("Shadow", figure, {0.0f, 0.012f, 0.0f});
        auto& blob = shadow.AddComponent<engine::BlobShadow>();
        blob.SetSize(ShadowSize);
        blob.material().SetColor(LookPalette::Shadow);
        built.parts.shadowGroup = &shadow;
    }

    PersonAnimation& animation = model.AddComponent<PersonAnimation>(&animator, built.rig);
    // The flag outranks the animator in PersonAnimation::ReadMode, so a seated rider cheers
    // whatever its parameters say.
    animation.SetSeated(seated);
    built.animation = &animation;
    return built;
}
