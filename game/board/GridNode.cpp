/*
 * Holds the state of one cell: its type, its colour, the actor on it and, for a spawner, the
 * colours still to come. Colour and actor are separate, so a cell can have a colour before it gets
 * an actor. ReleasePerson empties the cell or refills it through DequeueNextPerson, and static
 * events tell listeners of the refill, the remaining count and discarded actors.
 */
#include "game/board/GridNode.h"

#include <utility>

#include "engine/core/Log.h"

// Static, so one subscription hears the nodes of every grid; the first argument tells which node
// it was.
engine::Event<GridNode*, ColorName> GridNode::OnNextInLine;
engine::Event<SpawnerCounter*, int> GridNode::OnSpawnerCountChanged;
engine::Event<Person*> GridNode::OnPersonDiscarded;

// hCost starts as the row, which is the number of rows left to exit row 0: 4 for row 4.
GridNode::GridNode(NodeType type, engine::Vector3 worldPosition, std::int32_t row, std::int32_t col,
                   engine::Ref<Person> person)
    : nodeType(type),
      row(row),
      col(col),
      worldPosition(worldPosition),
      hCost(row),
      currentPerson(std::move(person)) {}

// Fills the queue but draws nothing from it, unlike SetSpawnerValues, which puts the first colour
// on the cell at once.
GridNode::GridNode(NodeType type, Direction direction, const std::vector<ColorName>& colors,
                   engine::Vector3 worldPosition, std::int32_t row, std::int32_t col,
                   engine::Ref<Person> person)
    : GridNode(type, worldPosition, row, col, std::move(person)) {
    spawnerVisualDirection = direction;
    spawnQueue.assign(colors.begin(), colors.end());
}

bool GridNode::HasColor(ColorName& color) const {
    color = colorName;
    return colorName != ColorName::Null;
}

void GridNode::SetPerson(engine::Ref<Person> person) {
    currentPerson = std::move(person);
}

void GridNode::ClearPerson() {
    currentPerson = nullptr;
}

bool GridNode::HasPerson(Person*& person) const {
    person = currentPerson.get();
    return person != nullptr;
}

bool GridNode::walkable() const {
    // Both colour and actor are tested, since a refilled spawner holds a colour before its actor
    // arrives.
    return (nodeType == NodeType::Open || nodeType == NodeType::Spawner) &&
           colorName == ColorName::Null && !currentPerson;
}

void GridNode::SetSpawnerValues(Direction direction, const std::vector<ColorName>& colors) {
    spawnerVisualDirection = direction;
    spawnQueue.assign(colors.begin(), colors.end());
    if (!DequeueNextPerson()) {
        engine::Log::Error("Spawn Queue empty");
    }
}

void GridNode::SetVisualCounterScript(engine::Ref<SpawnerCounter> counter) {
    spawnerCounter = std::move(counter);
}

bool GridNode::DequeueNextPerson() {
    if (spawnQueue.empty()) {
        return false;
    }
    colorName = spawnQueue.front();
    spawnQueue.pop_front();
    if (SpawnerCounter* counter = spawnerCounter.get()) {
        // Raised after the pop, so the count leaves out the colour now on the cell: three queued
        // gives 2.
        OnSpawnerCountChanged.Raise(counter, GetQueueCount());
    }
    return true;
}

engine::Ref<Person> GridNode::ReleasePerson(bool isSwapping) {
    engine::Ref<Person> leaving = currentPerson;
    // The leaving actor never stays referenced here: a refilled spawner gets its new actor from
    // the OnNextInLine listener, and without one the cell holds the colour alone.
    currentPerson = nullptr;
    markedMovable = false;
    // A swap clears the colour without drawing from the queue, even on a spawner with colours
    // waiting.
    if (isSwapping || nodeType != NodeType::Spawner || spawnQueue.empty()) {
        colorName = ColorName::Null;
    } else {
        DequeueNextPerson();
        // Raised last, with the new colour set and the old actor gone, so an actor the listener
        // sets is not overwritten.
        OnNextInLine.Raise(this, colorName);
    }
    return leaving;
}

void GridNode::AlgorithmReset() {
    visited = false;
    markedMovable = false;
}

void GridNode::CompleteReset() {
    nodeType = NodeType::Closed;
    visited = false;
    markedMovable = false;
    if (Person* person = currentPerson.get()) {
        // Raised while currentPerson still holds its reference, which is dropped only afterwards.
        OnPersonDiscarded.Raise(person);
    }
    currentPerson = nullptr;
    spawnQueue.clear();
}
