#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

// Shapes turned around the y axis from a profile: cones, domes, hats, pots, tree crowns.
class LatheMesh {
public:
    struct ProfilePoint {
        float radius;
        float y;
        engine::Color color = engine::Color::White();
    };

    // The profile runs up the outside of the shape; start or end it at radius 0 to close it.
    // Neighbouring bands share normals when they meet at less than smoothDegrees, so curves
    // shade round and rims stay crisp. Each band takes the colour of its lower point, so a
    // profile can paint stripes. Fewer than two points give an empty mesh.
    static std::shared_ptr<const engine::Mesh> Make(const std::vector<ProfilePoint>& profile,
                                                    int segments = 16, float smoothDegrees = 40.0f);
};
