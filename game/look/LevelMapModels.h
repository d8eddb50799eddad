#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/meta/LevelMapBlock.h"

// The level map's look: a trail of stepping stones winding up a long lawn, one round stone per
// level with its number on a badge, a padlock on the locked ones, and trees along the sides.
// A block's path climbs BlockRise over BlockLength, which is how far the map places one block
// from the next; the lawn lies on the same slope.
class LevelMapModels {
public:
    static constexpr float BlockLength = 25.0f;
    static constexpr float BlockRise = 4.0f;
    // How far the trail swings to either side of the map's centre line.
    static constexpr float Sway = 2.4f;
    static constexpr float SelectionLift = 0.6f;
    static constexpr float LadderLoweredZ = -1.3f;
    // The number badge's centre above the stone's foot.
    static constexpr float BadgeHeight = 1.15f;
    // The slope of the trail, in degrees.
    static float SlopeDegrees();

    // One block of ten nodes under parent at the local pose given, its inside turned back so
    // that it stands upright in the map's frame whatever the block's rotation: "Path" holds
    // "Start", "End", the nodes "LevelNode_0".., "Connection" and "Scenery".
    static LevelMapBlock& BuildBlock(engine::Transform& parent, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    // The sloping lawn under every block, from well behind the first to far past the last.
    static engine::GameObject& BuildGround(engine::Transform& parent);

    // Where along a block (0 at its start, 1 at its end) the trail is, relative to the block's
    // start in the map's frame.
    static engine::Vector3 TrailPoint(float along);

    static const std::shared_ptr<const engine::Mesh>& StoneMesh();
    static const std::shared_ptr<const engine::Mesh>& LockedStoneMesh();
    static const std::shared_ptr<const engine::Mesh>& GlowMesh();
    static const std::shared_ptr<const engine::Mesh>& StepMesh();
    static const std::shared_ptr<const engine::Mesh>& LadderMesh();
};
