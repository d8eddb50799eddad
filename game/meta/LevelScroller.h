#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/meta/LevelMapBlock.h"
#include "game/meta/LevelNode.h"

// The level map: a path of blocks of ten numbered level nodes, built from the number of levels
// each time the scene loads. Every level up to the highest unlocked one is unlocked and that one
// is selected; drags move the level camera along the path within its limits, taps on unlocked
// nodes select them, and the selected level is announced through OnLevelSelected.
class LevelScroller : public engine::Behaviour {
public:
    // Makes one block under parent at the local pose given, as a template is instantiated: its
    // parts wake up where they will stay.
    using BlockTemplate = std::function<LevelMapBlock&(
        engine::Transform& parent, const engine::Vector3& position, const engine::Quaternion&)>;

    static constexpr int NodesPerBlock = 10;

    static engine::Event<int> OnLevelSelected;

    // Scene set-up, before the first frame.
    void SetMainCamera(engine::Camera* camera) { mainCam = camera; }
    void SetDragSettings(float speed, float depth);
    void SetLevelBlockPrefab(BlockTemplate blockTemplate) {
        levelBlockPrefab = std::move(blockTemplate);
    }

    void InitializeLevelMap(int totalLevels);
    void InitializeLevelBounds(float blocksCount);
    void InitializeLevelBlocks(int levelsCount);
    void HandleDrag(const engine::TouchState& touch);
    void HandleNodeSelect(LevelNode* node);
    void OnNodeSelectStateListener(LevelNode* node);
    void InvokeNodeSelectedEvents();
    void SetDisableDragBool(bool value) { disableDrag = value; }

    bool IsDragDisabled() const { return disableDrag; }
    engine::Camera* GetMainCamera() const { return mainCam.get(); }
    const std::vector<engine::Ref<LevelMapBlock>>& GetLevelBlocks() const { return levelBlocks; }
    LevelNode* GetCurrentSelectedNode() const { return currentSelectedNode.get(); }
    // The shown node of a level number, or none.
    LevelNode* FindNode(int levelNumber) const;
    float GetLowerLimit() const { return lowerLimit; }
    float GetUpperLimit() const { return upperLimit; }
    engine::Vector2 GetLastScreenPosition() const { return lastScreenPosition; }
    engine::Quaternion GetBlockRotation() const { return blockRotation; }
    float GetYMultiplier() const { return yMultiplier; }
    float GetZMultiplier() const { return zMultiplier; }
    float GetXBlockOffset() const { return xBlockOffset; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static constexpr engine::Vector2 NoSample{-1.0f, -1.0f};

    engine::Vector3 ToCameraParentSpace(const engine::Vector3& world) const;

    engine::Ref<engine::Camera> mainCam;
    engine::Vector2 lastScreenPosition = NoSample;
    float speedMultiplier = 1.0f;
    float cameraDepth = 10.0f;
    engine::Ref<engine::GameObject> levelBlocksParent;
    BlockTemplate levelBlockPrefab;
    std::vector<engine::Ref<LevelMapBlock>> levelBlocks;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    engine::Ref<LevelNode> currentSelectedNode;
    bool disableDrag = false;
    float xBlockOffset = -1.037326f;
    float yMultiplier = 4.0f;
    float zMultiplier = 25.0f;
    engine::Quaternion blockRotation = engine::Quaternions::Euler(0.0f, 45.0f, 0.0f);

    engine::ScopedConnection dragConnection;
    engine::ScopedConnection clickConnection;
    engine::ScopedConnection buildSelectionConnection;
};
