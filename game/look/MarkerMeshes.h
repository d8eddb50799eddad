#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/board/ColorName.h"

// The colour-blind prints (MarkerShapes) as meshes, one per colour, built on first use and
// shared. An empty mesh for a colour without a shape.
class MarkerMeshes {
public:
    // Width and height of a shirt print, and where its middle sits above the hips.
    static constexpr float ShirtPrintSize = 0.30f;
    static constexpr float ShirtPrintHeight = 0.16f;
    // The game camera looks down steeply at the backs of the passengers, so most of what it sees
    // of one is the head: the print that reads is on the back of the head, turned this far from
    // the top, or on the hat that hides it.
    static constexpr float HeadPrintSize = 0.26f;
    static constexpr float HeadPrintDegrees = 45.0f;
    // Under the party hat, worn towards the front, lower down.
    static constexpr float LowHeadPrintDegrees = 55.0f;
    static constexpr float HatPrintSize = 0.2f;
    // The plaque on a car's side towards the player, in the car's space: its middle, its
    // radius and how far its face leans back from upright, towards the camera above.
    static constexpr engine::Vector3 PlateCentre{0.45f, 0.5f, -0.56f};
    static constexpr float PlateRadius = 0.26f;
    static constexpr float PlateTiltDegrees = 30.0f;

    // On the front and the back of a standing figure's body, lying on its surface, in the
    // space of the hips (PersonModel's body).
    static const std::shared_ptr<const engine::Mesh>& Shirt(ColorName color);
    // On the head, in the space of the "Head" joint, for the hat it wears (−1 none): on the
    // back of the head, lower under the party hat; on the cap's dome and on the tops of the
    // top hat and the crown, which hide the head.
    static const std::shared_ptr<const engine::Mesh>& Head(ColorName color, int headwear);
    // The colour under the head print: the passenger's own, or the hat's it is printed on.
    static engine::Color HeadPrintGround(int headwear, const engine::Color& passenger);
    // The plaque: slot 0 the print, slot 1 the plate (white, for the car's colour) and its rim.
    static const std::shared_ptr<const engine::Mesh>& Plate(ColorName color);
};
