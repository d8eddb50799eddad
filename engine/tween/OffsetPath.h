#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/PunchSettings.h"
#include "engine/tween/ShakeSettings.h"

namespace engine {

// The swings of a shake or punch: offsets from the rest value visited in equal time, starting
// and ending at rest (offset zero). Built once when the tween is made, sampled every frame.
// `storage` lends the memory of an earlier path, so a new one need not allocate.
class OffsetPath {
public:
    OffsetPath() = default;
    static OffsetPath Shake(float duration, const ShakeSettings& settings,
                            std::vector<Vector3> storage = {});
    static OffsetPath Punch(float duration, const PunchSettings& settings,
                            std::vector<Vector3> storage = {});
    // The memory of the swings, for the next path.
    std::vector<Vector3> TakeStorage() &&;
    // How many swings a path of this duration and vibrato has.
    static int SwingCount(float duration, float vibrato);

    // The offset at progress t in [0, 1]; exactly zero at both ends.
    Vector3 Sample(float t) const;
    const std::vector<Vector3>& Swings() const { return swings; }

private:
    // Room for `count` swings, rounded up to a power of two so lent memory fits often.
    OffsetPath(std::vector<Vector3> storage, int count);
    std::vector<Vector3> swings;
};

}  // namespace engine
