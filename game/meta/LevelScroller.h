#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

// The level map: a path of blocks of ten numbered level nodes, built from the number of levels
// each time the scene loads. Every level up to the highest unlocked one is unlocked and that one
// is selected; drags move the level camera along the path within its limits, and the selected
// level is announced through OnLevelSelected for the play button.
class LevelScroller : public engine::Behaviour {
public:
    enum class LevelNodeState { Locked = 0, Unlocked = 1, Completed = 2 };

    // One level's node on the map.
    struct LevelNode {
        int nodeLevelIndex = 0;
        LevelNodeState state = LevelNodeState::Locked;
        bool selected = false;
        engine::Ref<engine::GameObject> object;
    };

    // One piece of path carrying up to NodesPerBlock nodes.
    struct LevelMapBlock {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> startTransform;
        engine::Ref<engine::GameObject> endTransform;
        engine::Ref<engine::GameObject> connectionSection;
        int levelRangeLower = 0;
        int levelRangeUpper = 0;
        std::vector<LevelNode> levelNodes;
    };

    static constexpr int NodesPerBlock = 10;

    static engine::Event<int> OnLevelSelected;

    // Scene set-up, before the first frame.
    void SetMainCamera(engine::Camera* camera) { mainCam = camera; }
    void SetDragSettings(float speed, float depth);

    void InitializeLevelMap(int totalLevels);
    void InitializeLevelBounds(float blocksCount);
    void InitializeLevelBlocks(int levelsCount);
    void HandleDrag(const engine::TouchState& touch);
    // A tap on the node of a level number; false when the map has no such node.
    bool HandleNodeSelect(int levelNumber);
    void SetDisableDragBool(bool value) { disableDrag = value; }

    bool IsDragDisabled() const { return disableDrag; }
    const std::vector<LevelMapBlock>& GetLevelBlocks() const { return levelBlocks; }
    const LevelNode* GetCurrentSelectedNode() const;
    const LevelNode* FindNode(int levelNumber) const;
    float GetLowerLimit() const { return lowerLimit; }
    float GetUpperLimit() const { return upperLimit; }
    engine::Vector2 GetLastScreenPosition() const { return lastScreenPosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static constexpr engine::Vector2 NoSample{-1.0f, -1.0f};

    LevelMapBlock MakeBlock(int index);
    void SetNodes(LevelMapBlock& block, int startingIndex, int endingIndex, int maxUnlockedIndex);
    void SetSelected(LevelNode& node, bool selected);
    void OnNodeSelectStateListener(LevelNode& node);
    LevelNode* Find(int levelNumber);
    engine::Vector3 ToCameraParentSpace(const engine::Vector3& world) const;

    engine::Ref<engine::Camera> mainCam;
    engine::Vector2 lastScreenPosition = NoSample;
    float speedMultiplier = 1.0f;
    float cameraDepth = 10.0f;
    engine::Ref<engine::GameObject> levelBlocksParent;
    std::vector<LevelMapBlock> levelBlocks;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    int currentSelectedNode = 0;
    bool disableDrag = false;
    float xBlockOffset = -1.037326f;
    float yMultiplier = 4.0f;
    float zMultiplier = 25.0f;
    engine::Quaternion blockRotation = engine::Quaternions::Euler(0.0f, 45.0f, 0.0f);
    // Catches the selection the build makes, once.
    bool listeningForBuildSelection = false;

    engine::ScopedConnection dragConnection;
};
