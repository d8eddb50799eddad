#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class TriggerArea2D;

// All trigger areas and the overlaps seen in the last check. The first area installs Step as
// the runtime's physics stage.
class TriggerAreas {
public:
    static void Step();

private:
    friend class TriggerArea2D;
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    static std::uint64_t Add(TriggerArea2D& area);
    static void Remove(TriggerArea2D& area);

    struct State {
        std::uint64_t nextId = 1;
        std::vector<TriggerArea2D*> areas;
        std::vector<Pair> overlapping;
        std::vector<Pair> current;
        std::vector<std::pair<TriggerArea2D*, TriggerArea2D*>> entered;
    };
    static State& Shared();
};

}  // namespace engine
