#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/look/FigureDetail.h"
#include "game/look/PersonFigure.h"
#include "game/look/PersonMeshes.h"

// The passenger figure: a round-headed little person in one colour, with eyes and rosy cheeks,
// every hat of HeadwearModels (hidden until worn), a soft shadow and a procedural animation.
// It faces +z and stands on y = 0 of the object it is built under:
//   figure ("Model": Animator, PersonAnimation, HeadwearOutline, FigureDetail
//     "Body" (hips) — "Head" ("Face", hats), "ArmLeft", "ArmRight", "LegLeft", "LegRight")
//   "Shadow" (BlobShadow), the shadow group.
// The body, head, arms and legs are the renderers its Person paints and outlines; the face and
// the hats keep their own colours.
class PersonModel {
public:
    static constexpr float HipsHeight = 0.24f;
    static constexpr float ShadowSize = 0.72f;
    // The body, in the space of the hips: an upright capsule around (0, BodyCentreY, 0),
    // squeezed front to back by BodyDepth. The colour-blind prints lie on it.
    static constexpr float BodyRadius = 0.17f;
    static constexpr float BodyHeight = 0.44f;
    static constexpr float BodyCentreY = 0.17f;
    static constexpr float BodyDepth = 0.92f;
    // The head, in the space of the "Head" joint; hats sit on its crown.
    static constexpr engine::Vector3 HeadCentre{0.0f, 0.15f, 0.0f};
    static constexpr float HeadRadius = 0.185f;
    static constexpr engine::Vector3 Crown{0.0f, 0.15f + HeadRadius - 0.01f, 0.0f};

    // The smaller the figure stands on screen, the coarser the level of DetailMeshes it is drawn
    // with (FigureDetail on "Model").
    static PersonFigure Build(engine::GameObject& figure, FigureDetail::Thresholds detail);
    // A rider for a car seat: sits, cheers, and has no shadow of its own (the car has one).
    static PersonFigure BuildSeated(engine::GameObject& figure, FigureDetail::Thresholds detail);

    // Level 0 is full detail, up to FigureDetail::LevelCount - 1; shared by every figure.
    static const PersonMeshes& DetailMeshes(int level);

private:
    static PersonFigure BuildFigure(engine::GameObject& figure, bool seated,
                                    FigureDetail::Thresholds detail);
};
