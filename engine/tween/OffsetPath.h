#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/PunchSettings.h"
#include "engine/tween/ShakeSettings.h"

namespace engine {

// The swings of a shake or punch: offsets from the rest value visited in equal time, starting
// and ending at rest (offset zero). Built once when the tween is made, sampled every frame.
class OffsetPath {
public:
    static OffsetPath Shake(float duration, const ShakeSettings& settings);
    static OffsetPath Punch(float duration, const PunchSettings& settings);

    // The offset at progress t in [0, 1]; exactly zero at both ends.
    Vector3 Sample(float t) const;
    const std::vector<Vector3>& Swings() const { return swings; }

private:
    static int SwingCount(float duration, float vibrato);
    std::vector<Vector3> swings;
};

}  // namespace engine
