#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class TriggerArea2D;

// All trigger areas of the current runtime and the overlaps seen in the last check, a service of
// the runtime that goes with it. The first area installs Step as the runtime's physics stage.
class TriggerAreas {
public:
    static void Step();

private:
    friend class TriggerArea2D;
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    static std::uint64_t Add(TriggerArea2D& area);
    static void Remove(TriggerArea2D& area);
    // The current runtime's areas, or null when there are none yet.
    static TriggerAreas* Current();

    std::uint64_t nextId = 1;
    std::vector<TriggerArea2D*> areas;
    std::vector<Pair> overlapping;
    std::vector<Pair> current;
    std::vector<std::pair<TriggerArea2D*, TriggerArea2D*>> entered;
};

}  // namespace engine
