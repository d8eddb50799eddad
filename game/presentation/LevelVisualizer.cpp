/*
 * Turns a Grid into blocks, figures and fences. VisualizeLevel drops the previous level's two
 * parent objects, walks the cells and sends them by type to BuildSpawner, BuildWall or BuildFloor,
 * which fill blocks and people and link figures to their nodes. On the way maxRow and maxCol grow
 * to the used extent, from which four corner markers are placed; ConvertWorldSpaceToViewport
 * projects these for the canvas. Templates and edge blocks must be set before the first level is
 * built.
 */
#include "game/presentation/LevelVisualizer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/board/Person.h"
#include "game/board/SpawnerCounter.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

namespace {
// Distinct bits, so the open sides of a wall combine into one key of blockMap: up and right give 1
// | 8 = 9.
constexpr std::uint8_t UpOpen = 1;
constexpr std::uint8_t DownOpen = 2;
constexpr std::uint8_t LeftOpen = 4;
constexpr std::uint8_t RightOpen = 8;

engine::Quaternion Yaw(float degrees) {
    return engine::Quaternions::Euler(0.0f, degrees, 0.0f);
}

// Spawner cells get a floor block too, so walls open towards them; a SpawnerVisual cell does not
// count as floor.
bool IsFloor(NodeType type) {
    return type == NodeType::Open || type == NodeType::Spawner;
}
}  // namespace

LevelVisualizer::LevelVisualizer() {
    // The entries point into this object's own templates member, so they stay valid when
    // SetTemplates assigns new pieces, but the visualizer must keep its address. Each shape is
    // turned in steps of 90 degrees: the corner piece is open up and right at 0, down and right at
    // 90.
    blockMap = {
        {0, {0.0f, &templates.closedBlock}},
        {UpOpen | RightOpen, {0.0f, &templates.sideOpenBlock2}},
        {DownOpen | RightOpen, {90.0f, &templates.sideOpenBlock2}},
        {DownOpen | LeftOpen, {180.0f, &templates.sideOpenBlock2}},
        {UpOpen | LeftOpen, {270.0f, &templates.sideOpenBlock2}},
        {UpOpen | LeftOpen | RightOpen, {0.0f, &templates.sideOpenBlock3}},
        {UpOpen | DownOpen | RightOpen, {90.0f, &templates.sideOpenBlock3}},
        {DownOpen | LeftOpen | RightOpen, {180.0f, &templates.sideOpenBlock3}},
        {UpOpen | DownOpen | LeftOpen, {270.0f, &templates.sideOpenBlock3}},
        {UpOpen | DownOpen | LeftOpen | RightOpen, {0.0f, &templates.sideOpenBlock4}},
    };
}

void LevelVisualizer::Awake() {
    // The markers hang under the visualizer rather than under a level's parents, so they outlive
    // level changes.
    for (std::size_t i = 0; i < peopleCorners.size(); ++i) {
        peopleCorners[i] =
            &engine::GameObject::Create("PeopleCorner" + std::to_string(i), &transform());
    }
}

void LevelVisualizer::SetEnvironment(engine::GameObject* mid, engine::GameObject* rest,
                                     engine::GameObject* line) {
    midPoint = mid;
    restOfTheEnvironment = rest;
    waitingLine = line;
}

void LevelVisualizer::SetInitialBlocks(std::vector<engine::GameObject*> edgeBlocks) {
    initialBlocks.clear();
    for (engine::GameObject* block : edgeBlocks) {
        initialBlocks.emplace_back(block);
    }
}

LevelVisualizer::BlockChoice LevelVisualizer::ChooseBlock(std::uint8_t mask) const {
    auto found = blockMap.find(mask);
    // Masks with one open side or two opposite ones have no entry: mask 3, up and down, gets the
    // closed block unturned.
    if (found == blockMap.end()) {
        return {0.0f, &templates.closedBlock};
    }
    return found->second;
}

// Yaw that puts the fence piece on the given side of a cell. HandleFirstNodeRow uses the values
// for up (90) and right (180) as plain numbers, so they must change together.
float LevelVisualizer::FenceAngle(Direction side) {
    switch (side) {
        case Direction::Up:
            return 90.0f;
        case Direction::Down:
            return 270.0f;
        case Direction::Left:
            return 0.0f;
        case Direction::Right:
            return 180.0f;
    }
    return 0.0f;
}

float LevelVisualizer::SpawnerFacing(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return 180.0f;
        case Direction::Down:
            return 0.0f;
        case Direction::Left:
            return 90.0f;
        case Direction::Right:
            return 270.0f;
    }
    return 0.0f;
}

engine::GameObject& LevelVisualizer::MakeBlock(const ObjectTemplate& piece, engine::Vector3 point,
                                               float angle) {
    engine::GameObject& block =
        piece.Instantiate(point, Yaw(angle), &blockParentObject->transform());
    blocks.emplace_back(&block);
    return block;
}

engine::GameObject& LevelVisualizer::MakeChild(const ObjectTemplate& piece,
                                               engine::GameObject& parent, engine::Vector3 point,
                                               float angle) {
    // Posed in the world before being attached: fence angles are per board side, so the turn of
    // the parent block must not add to them.
    engine::GameObject& child = piece.Instantiate(point, Yaw(angle));
    child.transform().SetParent(&parent.transform(), true);
    return child;
}

Person* LevelVisualizer::MakeFigure(engine::Vector3 point, engine::Quaternion rotation) {
    engine::GameObject& figure =
        templates.personPrefab.Instantiate(point, rotation, &personParentObject->transform());
    return figure.GetComponent<Person>();
}

void LevelVisualizer::VisualizeLevel(Grid& grid) {
    // Blocks and figures are children of these two objects, so destroying the parents clears the
    // old level.
    if (blockParentObject) {
        engine::GameObject::Destroy(*blockParentObject);
    }
    if (personParentObject) {
        engine::GameObject::Destroy(*personParentObject);
    }
    blocks.clear();
    people.clear();
    blockParentObject = &engine::GameObject::Create("Blocks", &transform());
    personParentObject = &engine::GameObject::Create("Peeps", &transform());
    maxRow = 0;
    maxCol = 0;
    // Rows run along GetWidth and columns along GetHeight. The half-unit offset leads from a
    // cell's upper left corner to its centre, which assumes cells of one unit.
    for (int r = 0; r < grid.GetWidth(); ++r) {
        for (int c = 0; c < grid.GetHeight(); ++c) {
            engine::Vector3 point =
                grid.GetWorldPosition(r, c) + engine::Vector3{0.5f, 0.0f, -0.5f};
            switch (grid.GetNodeTypeForVisuals(r, c)) {
                case NodeType::Spawner:
                    BuildSpawner(grid, r, c, point);
                    break;
                case NodeType::Closed:
                    BuildWall(grid, r, c, point);
                    break;
                case NodeType::Open:
                    BuildFloor(grid, r, c, point);
                    break;
                case NodeType::SpawnerVisual:
                    break;
            }
        }
    }
    // World corners of the used area: upper left, upper right, lower left, lower right. With
    // maxRow 3 and maxCol 2, the last is the position of cell (3, 2) moved one unit right and one
    // down, to its outer corner.
    std::array<engine::Vector3, 4> corners{
        grid.GetWorldPosition(0, 0),
        grid.GetWorldPosition(0, maxCol) + engine::Vector3{1.0f, 0.0f, 0.0f},
        grid.GetWorldPosition(maxRow, 0) + engine::Vector3{0.0f, 0.0f, -1.0f},
        grid.GetWorldPosition(maxRow, maxCol) + engine::Vector3{1.0f, 0.0f, -1.0f},
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (peopleCorners[i]) {
            peopleCorners[i]->transform().SetPosition(corners[i]);
        }
    }
}

void LevelVisualizer::BuildSpawner(Grid& grid, int row, int col, engine::Vector3 point) {
    MakeBlock(templates.openBlock, point, 0.0f);
    GridNode* spawner = grid.GetNode(row, col);
    Direction direction = spawner->VisualDirection();
    engine::Quaternion facing = Yaw(SpawnerFacing(direction));
    // The building stands on the neighbour the spawner points to. Without an offset or a neighbour
    // on the board, the floor block stays but no building or figure is made.
    auto offset = AppConstants::TraversalOffset(direction);
    if (!offset) {
        engine::Log::Error("Directional value not found on the node");
        return;
    }
    GridNode* building = grid.GetNode(row + offset->Item1, col + offset->Item2);
    if (!building) {
        engine::Log::Error("Spawner building outside the board at (" + std::to_string(row) + ", " +
                           std::to_string(col) + ")");
        return;
    }
    maxRow = std::max(maxRow, building->Row());
    maxCol = std::max(maxCol, building->Col());
    building->CompleteReset();
    // Set after the reset, so the cell ends as SpawnerVisual whatever the reset clears.
    building->SetType(NodeType::SpawnerVisual);
    engine::GameObject& house =
        MakeBlock(templates.spawnerBlock, building->WorldPosition(), SpawnerFacing(direction));
    if (house.transform().childCount() > 0) {
        engine::Transform* label = house.transform().GetChild(0);
        if (auto* counter = label->gameObject().GetComponent<SpawnerCounter>()) {
            spawner->SetVisualCounterScript(counter);
            counter->SetParent(*spawner);
        }
    }
    ColorName color = ColorName::Null;
    if (spawner->HasColor(color)) {
        VisualizeSpawnerPerson(*building, facing, *spawner, color);
    } else {
        engine::Log::Error("Node doesn't have color");
    }
    HandleFirstNodeRow(row, col);
}

void LevelVisualizer::BuildWall(Grid& grid, int row, int col, engine::Vector3 point) {
    bool connected = GameManager::Instance()->IsConnectedToBorder(row, col);
    std::uint8_t mask = 0;
    std::vector<float> fenceAngles;
    struct Side {
        Direction direction;
        int dRow;
        int dCol;
        std::uint8_t bit;
    };
    static constexpr std::array<Side, 4> sides{{{Direction::Up, -1, 0, UpOpen},
                                                {Direction::Down, 1, 0, DownOpen},
                                                {Direction::Left, 0, -1, LeftOpen},
                                                {Direction::Right, 0, 1, RightOpen}}};
    // Edge cells ask for neighbours beyond the board, such as row -1, so the grid must answer for
    // those too.
    for (const Side& side : sides) {
        if (IsFloor(grid.GetNodeTypeForVisuals(row + side.dRow, col + side.dCol))) {
            mask |= side.bit;
            fenceAngles.push_back(FenceAngle(side.direction));
        }
    }
    BlockChoice choice = ChooseBlock(mask);
    engine::GameObject& block = MakeBlock(*choice.block, point, choice.angle);
    // Walls reaching the border get one fence per open side; enclosed ones get a single prop
    // however many sides are open.
    if (connected) {
        for (float angle : fenceAngles) {
            MakeChild(templates.fence, block, point, angle);
        }
    } else {
        MakeChild(templates.innerClosedBlockProp, block, point, 0.0f);
    }
}

void LevelVisualizer::BuildFloor(Grid& grid, int row, int col, engine::Vector3 point) {
    // Counted before the early return, so empty floor cells widen the extent as well.
    maxRow = std::max(maxRow, row);
    maxCol = std::max(maxCol, col);
    MakeBlock(templates.openBlock, point, 0.0f);
    GridNode* cell = grid.GetNode(row, col);
    ColorName color = ColorName::Null;
    if (!cell || !cell->HasColor(color)) {
        return;
    }
    Person* figure = MakeFigure(point, engine::Quaternions::Identity);
    if (!figure) {
        return;
    }
    if (headwearChoice) {
        figure->SetHeadWear(headwearChoice(row, col, figure->GetHeadWearCount()));
    } else {
        HandleHeadwear(*figure);
    }
    figure->SetColorName(color);
    figure->ApplyColorToMaterial();
    cell->SetPerson(figure);
    people.emplace_back(figure);
    if (cell->IsTutorialSpecific()) {
        GameManager::Instance()->GetTutorialPersons().emplace_back(figure);
    }
    HandleFirstNodeRow(row, col);
}

void LevelVisualizer::VisualizeSpawnerPerson(GridNode& buildingNode, engine::Quaternion rotation,
                                             GridNode& spawnerNode, ColorName color) {
    if (!personParentObject) {
        personParentObject = &engine::GameObject::Create("Peeps", &transform());
    }
    Person* figure = MakeFigure(buildingNode.WorldPosition(), rotation);
    if (!figure) {
        return;
    }
    figure->SetColorName(color);
    figure->ApplyColorToMaterial();
    // The figure starts at the building but belongs to the spawner's node, whose position
    // SpawnFromSpawner receives.
    spawnerNode.SetPerson(figure);
    people.emplace_back(figure);
    figure->SpawnFromSpawner(spawnerNode.WorldPosition(), nullptr);
}

void LevelVisualizer::HandleFirstNodeRow(int row, int col) {
    if (col != 0 || row < 0 || row >= static_cast<int>(initialBlocks.size())) {
        return;
    }
    engine::GameObject* edge = initialBlocks[static_cast<std::size_t>(row)].get();
    if (!edge) {
        return;
    }
    engine::Vector3 position = edge->transform().position();
    // The top edge block is also open upwards, so it is swapped for the corner piece, open up and
    // right at yaw 0. Its parent and position are read before Destroy, and initialBlocks[0] is
    // updated so later calls find the new block.
    if (row == 0) {
        engine::Transform* parent = edge->transform().parent();
        engine::GameObject::Destroy(*edge);
        edge =
            &templates.sideOpenBlock2.Instantiate(position, engine::Quaternions::Identity, parent);
        initialBlocks[0] = edge;
        MakeChild(templates.fence, *edge, position, 90.0f);
    }
    MakeChild(templates.fence, *edge, position, 180.0f);
}

void LevelVisualizer::SetEnvironmentAt(engine::Vector3 point) {
    if (midPoint) {
        midPoint->transform().SetPosition(point);
    }
    if (restOfTheEnvironment) {
        restOfTheEnvironment->transform().SetPosition(point);
    }
    if (waitingLine) {
        engine::Vector3 line = waitingLine->transform().position();
        line.x = point.x;
        waitingLine->transform().SetPosition(line);
    }
}

std::array<engine::Vector2, 4> LevelVisualizer::ConvertWorldSpaceToViewport() const {
    std::array<engine::Vector2, 4> viewport{};
    engine::Camera* camera = mainCamera.get();
    // Without a camera all four points keep their default value, as does the point of a missing
    // marker.
    if (!camera) {
        engine::Log::Warning("Level visualizer has no camera");
        return viewport;
    }
    float yScale = GameManager::Instance()->GetYScaleFactor();
    for (std::size_t i = 0; i < peopleCorners.size(); ++i) {
        if (!peopleCorners[i]) {
            continue;
        }
        engine::Vector3 point =
            camera->WorldToViewportPoint(peopleCorners[i]->transform().position());
        // Only y is scaled: with a factor of 1.25, a viewport height of 0.4 becomes 0.5.
        viewport[i] = {point.x, point.y * yScale};
    }
    return viewport;
}

void LevelVisualizer::HandleCanvasPeoplePositions() {
    GameManager::Instance()->UpdateCanvasPeopleCorners(ConvertWorldSpaceToViewport());
}

void LevelVisualizer::HandleHeadwear(Person& person) {
    if (engine::Random::Value() <= AppConstants::HeadWearProbability) {
        person.ApplyRandomHeadwear();
    }
}
