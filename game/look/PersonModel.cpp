#include "game/look/PersonModel.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/HeadwearModels.h"
#include "game/look/HeadwearOutline.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/Placement.h"
#include "game/presentation/Animator.h"

namespace {
// Joint places, in the space of the part they hang from.
constexpr engine::Vector3 HeadJoint{0.0f, 0.40f, 0.0f};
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
}  // namespace

const std::shared_ptr<const engine::Mesh>& PersonModel::BodyMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        builder.Place(Placement::Scaled({0.0f, BodyCentreY, 0.0f}, {1.0f, 1.0f, BodyDepth}))
            .Capsule(BodyRadius, BodyHeight, 12);
        return builder.Build();
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& PersonModel::HeadMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        builder.Place(Placement::At(HeadCentre)).Sphere(HeadRadius, 14);
        return builder.Build();
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& PersonModel::FaceMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        for (float side : {-1.0f, 1.0f}) {
            builder.Place(Placement::Scaled({side * 0.07f, 0.17f, 0.16f}, {1.0f, 1.15f, 0.5f}))
                .Tint(LookPalette::EyeWhite)
                .Sphere(0.05f, 8);
            builder.Place(Placement::Scaled({side * 0.07f, 0.165f, 0.18f}, {1.0f, 1.1f, 0.5f}))
                .Tint(LookPalette::Pupil)
                .Sphere(0.03f, 6);
            builder.Place(Placement::Scaled({side * 0.12f, 0.10f, 0.125f}, {1.0f, 0.7f, 0.4f}))
                .Tint(LookPalette::FlowerPink)
                .Sphere(0.032f, 6);
        }
        builder.Place(Placement::Scaled({0.0f, 0.085f, 0.162f}, {1.5f, 0.6f, 0.5f}))
            .Tint(LookPalette::Mouth)
            .Sphere(0.025f, 6);
        return builder.Build();
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& PersonModel::ArmMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        builder.Place(Placement::At({0.0f, -0.11f, 0.0f})).Capsule(0.058f, 0.28f, 8);
        return builder.Build();
    }();
    return mesh;
}

const std::shared_ptr<const engine::Mesh>& PersonModel::LegMesh() {
    static const std::shared_ptr<const engine::Mesh> mesh = [] {
        engine::MeshBuilder builder;
        builder.Place(Placement::At({0.0f, -0.11f, 0.0f})).Tint(LegShade).Capsule(0.07f, 0.24f, 8);
        builder.Place(Placement::Scaled({0.0f, -0.215f, 0.035f}, {1.0f, 0.62f, 1.4f}))
            .Tint(ShoeShade)
            .Sphere(0.075f, 8);
        return builder.Build();
    }();
    return mesh;
}

PersonFigure PersonModel::Build(engine::GameObject& figure) {
    return BuildFigure(figure, false);
}

PersonFigure PersonModel::BuildSeated(engine::GameObject& figure) {
    return BuildFigure(figure, true);
}

PersonFigure PersonModel::BuildFigure(engine::GameObject& figure, bool seated) {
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
    built.rig = {&hips, &head, &armLeft, &armRight, &legLeft, &legRight, {0.0f, HipsHeight, 0.0f}};

    engine::MeshRenderer& body = Paint(hips, BodyMesh(), normal);
    built.parts.renderers = {&body,
                             &Paint(head, HeadMesh(), normal),
                             &Paint(armLeft, ArmMesh(), normal),
                             &Paint(armRight, ArmMesh(), normal),
                             &Paint(legLeft, LegMesh(), normal),
                             &Paint(legRight, LegMesh(), normal)};
    Paint(engine::GameObject::Create("Face", &head.transform()), FaceMesh(),
          LookMaterials::Painted());

    std::vector<engine::Ref<engine::MeshRenderer>> hats;
    for (int i = 0; i < HeadwearModels::Count; ++i) {
        engine::GameObject* hat = HeadwearModels::Add(head.transform(), Crown, i);
        built.parts.headWear.emplace_back(hat);
        hats.emplace_back(hat->GetComponent<engine::MeshRenderer>());
    }
    model.AddComponent<HeadwearOutline>(&body, std::move(hats));

    if (!seated) {
        for (engine::GameObject* part : {&hips, &head}) {
            engine::GameObject& print = engine::GameObject::Create("Print", &part->transform());
            auto& renderer = print.AddComponent<engine::MeshRenderer>();
            (part == &hips ? built.shirtPrint : built.headPrint) = &renderer;
            print.SetActive(false);
        }

        engine::GameObject& shadow = Joint("Shadow", figure, {0.0f, 0.012f, 0.0f});
        auto& blob = shadow.AddComponent<engine::BlobShadow>();
        blob.SetSize(ShadowSize);
        blob.material().SetColor(LookPalette::Shadow);
        built.parts.shadowGroup = &shadow;
    }

    PersonAnimation& animation = model.AddComponent<PersonAnimation>(&animator, built.rig);
    animation.SetSeated(seated);
    built.animation = &animation;
    return built;
}
