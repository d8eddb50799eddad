#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

// The joints of a passenger figure that its animation turns. The hips carry the body, head and
// arms; the legs hang from the hips.
struct PersonRig {
    engine::Ref<engine::GameObject> hips;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::GameObject> armLeft;
    engine::Ref<engine::GameObject> armRight;
    engine::Ref<engine::GameObject> legLeft;
    engine::Ref<engine::GameObject> legRight;
    // Where the hips rest, in the figure model's space.
    engine::Vector3 hipsRest{0.0f};
};
