#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/look/PersonFigure.h"

// The passenger figure: a round-headed little person in one colour, with eyes and rosy cheeks,
// every hat of HeadwearModels (hidden until worn), a soft shadow and a procedural animation.
// It faces +z and stands on y = 0 of the object it is built under:
//   figure ("Model": Animator, PersonAnimation, HeadwearOutline
//     "Body" (hips) — "Head" ("Face", hats), "ArmLeft", "ArmRight", "LegLeft", "LegRight")
//   "Shadow" (BlobShadow), the shadow group.
// The body, head, arms and legs are the renderers its Person paints and outlines; the face and
// the hats keep their own colours.
class PersonModel {
public:
    static constexpr float HipsHeight = 0.24f;
    static constexpr float ShadowSize = 0.72f;

    static PersonFigure Build(engine::GameObject& figure);
    // A rider for a car seat: sits, cheers, and has no shadow of its own (the car has one).
    static PersonFigure BuildSeated(engine::GameObject& figure);

    static const std::shared_ptr<const engine::Mesh>& BodyMesh();
    static const std::shared_ptr<const engine::Mesh>& HeadMesh();
    static const std::shared_ptr<const engine::Mesh>& FaceMesh();
    static const std::shared_ptr<const engine::Mesh>& ArmMesh();
    static const std::shared_ptr<const engine::Mesh>& LegMesh();

private:
    static PersonFigure BuildFigure(engine::GameObject& figure, bool seated);
};
