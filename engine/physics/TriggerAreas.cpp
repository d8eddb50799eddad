/*
 * Compares every pair of counting areas once per physics stage and raises events for pairs that
 * were not overlapping in the previous check. Step first gathers the overlaps, then stores them as
 * the new state, and only then calls handlers.
 */
#include "engine/physics/TriggerAreas.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/TriggerArea2D.h"

namespace engine {

TriggerAreas* TriggerAreas::Current() {
    return Runtime::Exists() ? Runtime::Current().services().Find<TriggerAreas>() : nullptr;
}

std::uint64_t TriggerAreas::Add(TriggerArea2D& area) {
    Runtime& runtime = Runtime::Current();
    TriggerAreas& state = runtime.services().Get<TriggerAreas>();
    state.areas.push_back(&area);
    if (!runtime.HasStage(FrameStage::Physics)) {
        runtime.SetStage(FrameStage::Physics, &TriggerAreas::Step);
    }
    // Ids are not reused, so a remembered pair cannot be mistaken for a later area at the same
    // address.
    return state.nextId++;
}

void TriggerAreas::Remove(TriggerArea2D& area) {
    if (TriggerAreas* state = Current()) {
        std::erase(state->areas, &area);
    }
}

void TriggerAreas::Step() {
    TriggerAreas* found = Current();
    if (!found) {
        return;
    }
    TriggerAreas& state = *found;
    state.current.clear();
    state.entered.clear();
    const std::size_t count = state.areas.size();
    for (std::size_t i = 0; i < count; ++i) {
        TriggerArea2D* a = state.areas[i];
        if (!a->Counts()) {
            continue;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            TriggerArea2D* b = state.areas[j];
            if (!b->Counts() || !a->Overlaps(*b)) {
                continue;
            }
            // Smaller id first, so a pair compares equal whatever the order of its areas.
            Pair pair = std::minmax(a->id(), b->id());
            state.current.push_back(pair);
            if (!std::binary_search(state.overlapping.begin(), state.overlapping.end(), pair)) {
                state.entered.emplace_back(a, b);
            }
        }
    }
    // The next Step looks pairs up by binary search, which needs them sorted.
    std::sort(state.current.begin(), state.current.end());
    state.overlapping.swap(state.current);
    // Handlers may destroy areas (their memory stays until the end of the frame) or add new ones.
    for (auto [a, b] : state.entered) {
        if (a->Counts() && b->Counts()) {
            a->OnTriggerEnter.Raise(*b);
        }
        // Checked again because the first handler may have disabled or destroyed either area.
        if (a->Counts() && b->Counts()) {
            b->OnTriggerEnter.Raise(*a);
        }
    }
}

}  // namespace engine
