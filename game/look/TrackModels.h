#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

// The ride's station: rails the cars roll on, the wooden platform between the waiting line and
// the rails with a striped canopy behind them, the boarding marker where passengers step in,
// and the pads of the waiting slots. Positions are in the space of the parent given, the same
// space the track points live in.
class TrackModels {
public:
    static constexpr float SegmentLength = 1.0f;
    static constexpr float StationLength = 5.2f;

    // Rails from one car position to another, one shared segment per unit of length, under a
    // new object "Track". Cars stand where the track points are; the rails run under their
    // wheels. Points closer than a segment give a single segment at the start.
    static engine::GameObject& BuildTrack(engine::Transform* parent, engine::Vector3 from,
                                          engine::Vector3 to);
    // The platform deck from the boarding point to the rails of the car at the platform, and
    // the canopy behind that car, under a new object "Station".
    static engine::GameObject& BuildStation(engine::Transform* parent,
                                            engine::Vector3 boardingPoint,
                                            engine::Vector3 platformCar);
    // The boarding marker on the point passengers walk to: a yellow strip with an arrow at each
    // of the three boarding places (x = −1, 0, 1), pointing to the car (+z).
    static void AddBoardingPoint(engine::GameObject& point);
    // The pad a waiting passenger stands on.
    static void AddWaitingSlot(engine::GameObject& slot);

    static const std::shared_ptr<const engine::Mesh>& SegmentMesh();
    static const std::shared_ptr<const engine::Mesh>& DeckMesh();
    static const std::shared_ptr<const engine::Mesh>& CanopyMesh();
    static const std::shared_ptr<const engine::Mesh>& BoardingMesh();
    static const std::shared_ptr<const engine::Mesh>& SlotMesh();
};
