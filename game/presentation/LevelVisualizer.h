#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/board/ColorName.h"
#include "game/board/Grid.h"
#include "game/board/GridNode.h"
#include "game/presentation/LevelTemplates.h"
#include "game/presentation/ObjectTemplate.h"

class Person;

// Builds a level's scenery from the board: floor and wall blocks shaped after their open sides,
// fences on walls that touch the outside, props on inner walls, spawner buildings with their
// labels, and a figure on every coloured cell.
class LevelVisualizer : public engine::Behaviour {
public:
    struct BlockChoice {
        float angle;
        const ObjectTemplate* block;
    };

    LevelVisualizer();

    // Scene set-up, before the first level is built.
    void SetTemplates(LevelTemplates pieces) { templates = std::move(pieces); }
    void SetEnvironment(engine::GameObject* midPoint, engine::GameObject* restOfTheEnvironment,
                        engine::GameObject* waitingLine);
    void SetInitialBlocks(std::vector<engine::GameObject*> edgeBlocks);
    void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
    // Chooses each new figure's hat from its cell (index, or -1 for none) instead of the random
    // draw, for a scene that is built again and again, like the level editor's.
    using HeadwearChoice = std::function<int(std::int32_t row, std::int32_t col, int count)>;
    void SetHeadwearChoice(HeadwearChoice choice) { headwearChoice = std::move(choice); }

    void VisualizeLevel(Grid& grid);
    void VisualizeSpawnerPerson(GridNode& buildingNode, engine::Quaternion rotation,
                                GridNode& spawnerNode, ColorName color);
    void SetEnvironmentAt(engine::Vector3 point);
    void HandleCanvasPeoplePositions();
    std::array<engine::Vector2, 4> ConvertWorldSpaceToViewport() const;
    void HandleHeadwear(Person& person);
    void HandleFirstNodeRow(int row, int col);

    // The wall block for an open-side mask (bit 0 up, 1 down, 2 left, 3 right).
    BlockChoice ChooseBlock(std::uint8_t mask) const;
    static float FenceAngle(Direction side);
    static float SpawnerFacing(Direction direction);

    const std::vector<engine::Ref<engine::GameObject>>& GetBlocks() const { return blocks; }
    const std::vector<engine::Ref<Person>>& GetPeople() const { return people; }
    const std::array<engine::Ref<engine::GameObject>, 4>& GetPeopleCorners() const {
        return peopleCorners;
    }
    const std::vector<engine::Ref<engine::GameObject>>& GetInitialBlocks() const {
        return initialBlocks;
    }
    engine::GameObject* GetBlockParent() const { return blockParentObject.get(); }
    engine::GameObject* GetPersonParent() const { return personParentObject.get(); }

protected:
    void Awake() override;

private:
    void BuildSpawner(Grid& grid, int row, int col, engine::Vector3 point);
    void BuildWall(Grid& grid, int row, int col, engine::Vector3 point);
    void BuildFloor(Grid& grid, int row, int col, engine::Vector3 point);
    engine::GameObject& MakeBlock(const ObjectTemplate& piece, engine::Vector3 point, float angle);
    static engine::GameObject& MakeChild(const ObjectTemplate& piece, engine::GameObject& parent,
                                         engine::Vector3 point, float angle);
    Person* MakeFigure(engine::Vector3 point, engine::Quaternion rotation);

    LevelTemplates templates;
    engine::Ref<engine::GameObject> midPoint;
    engine::Ref<engine::GameObject> restOfTheEnvironment;
    engine::Ref<engine::GameObject> waitingLine;
    std::vector<engine::Ref<engine::GameObject>> initialBlocks;
    engine::Ref<engine::Camera> mainCamera;
    std::array<engine::Ref<engine::GameObject>, 4> peopleCorners;
    engine::Ref<engine::GameObject> blockParentObject;
    engine::Ref<engine::GameObject> personParentObject;
    std::vector<engine::Ref<engine::GameObject>> blocks;
    std::vector<engine::Ref<Person>> people;
    std::map<std::uint8_t, BlockChoice> blockMap;
    int maxRow = 0;
    int maxCol = 0;
    HeadwearChoice headwearChoice;
};
