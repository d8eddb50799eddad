#pragma once

#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/CallTrack.h"
#include "engine/tween/OffsetTrack.h"
#include "engine/tween/SequenceTrack.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

// What one tween drives, held inside its record so the pool stays one block of memory.
using TweenTrack = std::variant<std::monostate, ValueTrack<float>, ValueTrack<int>,
                                ValueTrack<Vector2>, ValueTrack<Vector3>, ValueTrack<Vector4>,
                                ValueTrack<Quaternion>, ValueTrack<Color>, OffsetTrack<Vector3>,
                                OffsetTrack<Quaternion>, SequenceTrack, CallTrack>;

}  // namespace engine
