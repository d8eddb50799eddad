#pragma once

#include "engine/math/Vector.h"

// Where a figure's joints point at one moment: Euler angles in degrees for the hips (the whole
// upper body), head, arms (pivoting at the shoulders) and legs (pivoting at the hips), and how
// far the hips are lifted above their rest height. The zero pose stands straight, arms down.
struct FigurePose {
    float lift = 0.0f;
    engine::Vector3 hips{0.0f};
    engine::Vector3 head{0.0f};
    engine::Vector3 armLeft{0.0f};
    engine::Vector3 armRight{0.0f};
    engine::Vector3 legLeft{0.0f};
    engine::Vector3 legRight{0.0f};

    static FigurePose Lerp(const FigurePose& from, const FigurePose& to, float t) {
        auto mix = [t](const engine::Vector3& a, const engine::Vector3& b) {
            return a + (b - a) * t;
        };
        FigurePose pose;
        pose.lift = from.lift + (to.lift - from.lift) * t;
        pose.hips = mix(from.hips, to.hips);
        pose.head = mix(from.head, to.head);
        pose.armLeft = mix(from.armLeft, to.armLeft);
        pose.armRight = mix(from.armRight, to.armRight);
        pose.legLeft = mix(from.legLeft, to.legLeft);
        pose.legRight = mix(from.legRight, to.legRight);
        return pose;
    }
};
