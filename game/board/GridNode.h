#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/board/ColorName.h"
#include "game/board/Direction.h"
#include "game/board/IntTuple.h"
#include "game/board/NodeType.h"
#include "game/board/PersonElement.h"

class Person;
class SpawnerCounter;

// One board cell (also a waiting slot). On floor cells a passenger is either fully there (actor
// and colour) or not at all; the board logic reads the colour, so it works without actors too.
class GridNode {
public:
    // A spawner moved its next colour to the front; the listener puts a new actor in the cell.
    static engine::Event<GridNode*, ColorName> OnNextInLine;
    // A spawner label must show a new count of colours still to come.
    static engine::Event<SpawnerCounter*, int> OnSpawnerCountChanged;
    // A cell was reset under an actor; the listener destroys it.
    static engine::Event<Person*> OnPersonDiscarded;

    GridNode(NodeType type, engine::Vector3 worldPosition, std::int32_t row, std::int32_t col,
             engine::Ref<Person> person);
    GridNode(NodeType type, Direction direction, const std::vector<ColorName>& colors,
             engine::Vector3 worldPosition, std::int32_t row, std::int32_t col,
             engine::Ref<Person> person);

    GridNode(const GridNode&) = delete;
    GridNode& operator=(const GridNode&) = delete;

    void SetType(NodeType type) { nodeType = type; }
    NodeType GetType() const { return nodeType; }
    Direction VisualDirection() const { return spawnerVisualDirection; }

    void SetColor(ColorName color) { colorName = color; }
    void SetColor(const PersonElement& element) { colorName = element.personColorName; }
    ColorName GetColor() const { return colorName; }
    bool HasColor(ColorName& color) const;

    void SetPerson(engine::Ref<Person> person);
    Person* GetPerson() const { return currentPerson.get(); }
    void ClearPerson();
    bool HasPerson(Person*& person) const;
    // A passenger stands here, actor or not.
    bool IsOccupied() const { return colorName != ColorName::Null || currentPerson; }

    // Set by the movability marking on every passenger that has a way out.
    void SetMarkedMovable(bool movable) { markedMovable = movable; }
    bool IsMarkedMovable() const { return markedMovable; }
    bool PersonCanMove() const { return currentPerson && markedMovable; }

    void SetVisited(bool value) { visited = value; }
    bool IsVisited() const { return visited; }
    void SetAlgoParent(GridNode* parent) { parentNodeAStar = parent; }
    GridNode* GetParentNode() const { return parentNodeAStar; }
    void SetGCost(std::int32_t cost) { gCost = cost; }
    std::int32_t GetGCost() const { return gCost; }
    std::int32_t GetHCost() const { return hCost; }
    std::int32_t fCost() const { return gCost + hCost; }
    bool walkable() const;

    std::int32_t Row() const { return row; }
    std::int32_t Col() const { return col; }
    IntTuple GetIndexTuple() const { return {row, col}; }
    void SetWorldPosition(engine::Vector3 position) { worldPosition = position; }
    engine::Vector3 WorldPosition() const { return worldPosition; }

    void SetSpawnerValues(Direction direction, const std::vector<ColorName>& colors);
    void SetVisualCounterScript(engine::Ref<SpawnerCounter> counter);
    SpawnerCounter* GetVisualCounterScript() const { return spawnerCounter.get(); }
    int GetQueueCount() const { return static_cast<int>(spawnQueue.size()); }
    bool HasMorePeople() const { return !spawnQueue.empty(); }
    const std::deque<ColorName>& GetSpawnQueue() const { return spawnQueue; }
    bool DequeueNextPerson();
    engine::Ref<Person> ReleasePerson(bool isSwapping);

    void SetTutorialSpecific() { isTutorialSpecific = true; }
    bool IsTutorialSpecific() const { return isTutorialSpecific; }

    void AlgorithmReset();
    void CompleteReset();

private:
    NodeType nodeType;
    Direction spawnerVisualDirection = Direction::Up;
    std::deque<ColorName> spawnQueue;
    engine::Ref<SpawnerCounter> spawnerCounter;
    bool isTutorialSpecific = false;
    std::int32_t row;
    std::int32_t col;
    engine::Vector3 worldPosition;
    bool visited = false;
    bool markedMovable = false;
    std::int32_t gCost = 0;
    const std::int32_t hCost;
    GridNode* parentNodeAStar = nullptr;
    engine::Ref<Person> currentPerson;
    ColorName colorName = ColorName::Null;
};
