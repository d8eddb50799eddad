/*
 * Steps through a winning list of taps by keeping two counts: target, the taps asked for, and
 * made, the taps sent on the present scene. Forward and Back move only target; Poll closes the gap
 * one tap at a time whenever the board is at rest. After Back returns true the caller rebuilds the
 * scene and calls SceneBuilt, which sets made to 0 so that the taps are sent again from the first.
 * The walk also sets the engine's global time scale, so each change of the counts is followed by
 * SetPace.
 */
#include "game/authoring/SolutionWalk.h"

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "game/authoring/AuthoringGesture.h"
#include "game/authoring/GridTest.h"
#include "game/authoring/LevelQuery.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/board/Person.h"
#include "game/board/VehicleQueue.h"

std::optional<IntTuple> SolutionWalk::NextTap() const {
    if (!active || target >= taps.size()) {
        return std::nullopt;
    }
    return taps[target];
}

bool SolutionWalk::Settled() const {
    return !active || (made == target && BoardAtRest());
}

void SolutionWalk::Forward(const std::vector<IntTuple>& win, std::uint64_t revision) {
    if (!active || revision != walkRevision || win != taps) {
        taps = win;
        walkRevision = revision;
        made = 0;
        target = 0;
        active = true;
    }
    if (target < taps.size()) {
        ++target;
    }
    SetPace();
}

bool SolutionWalk::Back() {
    if (!active || target == 0) {
        return false;
    }
    // made may now exceed target: with 3 of 3 taps made, target becomes 2, and Poll sends nothing
    // until SceneBuilt clears made and the first 2 are replayed.
    --target;
    SetPace();
    return true;
}

void SolutionWalk::Stop() {
    active = false;
    made = 0;
    target = 0;
    SetPace();
}

void SolutionWalk::SceneBuilt(std::uint64_t revision) {
    made = 0;
    if (active && revision != walkRevision) {
        Stop();
    }
    SetPace();
}

std::optional<std::string> SolutionWalk::Poll(GridTest& tool) {
    if (!active || made >= target || !BoardAtRest()) {
        return std::nullopt;
    }
    Grid* grid = tool.GetGrid();
    const IntTuple tap = taps[made];
    GridNode* node = grid ? grid->GetNode(tap.Item1, tap.Item2) : nullptr;
    // Remembered before the gesture, since a tap counts as accepted only if this passenger has
    // left the cell afterwards.
    Person* person = node ? node->GetPerson() : nullptr;
    tool.HandleGesture(AuthoringGesture::SendPerson, tap.Item1, tap.Item2);
    if (!person || node->GetPerson() == person) {
        // Built before Stop, which resets made; the number shown counts from 1.
        const std::string message = "Tap " + std::to_string(made + 1) + " of the shortest win, " +
                                    LevelQuery::CellText(tap.Item1, tap.Item2) +
                                    ", sent no passenger; the walk stops here";
        Stop();
        return message;
    }
    ++made;
    SetPace();
    return std::nullopt;
}

bool SolutionWalk::BoardAtRest() {
    for (const Person* person : engine::FindObjectsOfType<Person>()) {
        if (person->IsWalkingToWaitingLine() || person->IsBoarding() || person->IsSpawning()) {
            return false;
        }
    }
    // A car on its way to the platform; after the last one there is nothing to wait for.
    const VehicleQueue* cars = engine::FindObjectOfType<VehicleQueue>();
    return !cars || cars->IsReady() || cars->QueueCount() == 0;
}

void SolutionWalk::SetPace() {
    // With target 4 the fast pace holds while made is 0 to 2 and ends at 3, so the last tap plays
    // at normal speed.
    const bool catchingUp = active && made + 1 < target;
    engine::Time::SetTimeScale(catchingUp ? CatchUpTimeScale : 1.0f);
}
