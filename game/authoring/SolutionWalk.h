#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/IntTuple.h"

class GridTest;

// Plays the solver's shortest win on the board tap by tap, with the board tool's trial sends,
// so the designer sees which passenger each tap takes and the board it leaves. Each tap waits
// until the board has come to rest after the one before; going back builds the scene again and
// makes the earlier taps anew, fast forward.
class SolutionWalk {
public:
    // How much faster than real time the taps before the one asked for are made again.
    static constexpr float CatchUpTimeScale = 8.0f;

    bool Active() const { return active; }
    // The taps the board is to show as made, and how many the win has.
    std::size_t Target() const { return target; }
    std::size_t Made() const { return made; }
    std::size_t Count() const { return taps.size(); }
    // The cell of the tap after the ones asked for; none once the win is complete.
    std::optional<IntTuple> NextTap() const;
    // Every tap asked for is made and the board is at rest.
    bool Settled() const;

    // One tap further through the win found for the document's revision (starting there).
    void Forward(const std::vector<IntTuple>& win, std::uint64_t revision);
    // One tap back; true when the scene must be built again for it.
    bool Back();
    void Stop();
    // A new scene: nothing made on it yet. The walk ends when the level has changed since.
    void SceneBuilt(std::uint64_t revision);
    // Once a frame: the next tap when the board is at rest. A message when the trial refused
    // a tap, which ends the walk.
    std::optional<std::string> Poll(GridTest& tool);

    static bool BoardAtRest();

private:
    void SetPace();

    std::vector<IntTuple> taps;
    std::uint64_t walkRevision = 0;
    std::size_t made = 0;
    std::size_t target = 0;
    bool active = false;
};
