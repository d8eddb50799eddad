#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/meta/LevelNodeLadder.h"
#include "game/meta/LevelNodeState.h"
#include "game/meta/LevelNodeText.h"

// One level's node on the map: its number, locked or unlocked, and lifted and hovering while it
// is the selected one. A press released close to where it began is a tap on it.
class LevelNode : public engine::Behaviour {
public:
    static constexpr bool Yes = true;
    static constexpr bool No = false;
    static constexpr float DefaultTransitionDuration = 0.5f;
    // A press that moved this far (in pixels, squared) or more before its release is a drag.
    static constexpr float MaxTapTravelSquared = 5625.0f;
    static constexpr float HoverRise = 0.3f;
    static constexpr float HoverSeconds = 0.8f;

    // Where a press began and where it was released, in screen pixels.
    struct PointerData {
        engine::Vector2 pressPosition{0.0f};
        engine::Vector2 position{0.0f};
    };

    static engine::Event<LevelNode*> OnLevelNodeClicked;
    static engine::Event<LevelNode*> OnLevelNodeSetSelected;

    // Scene set-up, before the first frame. The ladder may be absent. The two looks are the
    // node's unlocked and locked dress; either may be absent.
    void SetParts(LevelNodeText* text, engine::GameObject* visuals, LevelNodeLadder* ladder,
                  float liftWhenSelected);
    void SetLooks(engine::GameObject* unlockedLook, engine::GameObject* lockedLook);

    void SetNodeIndex(int index);
    void SetState(LevelNodeState newState, bool animate);
    void UpdateVisuals(LevelNodeState newState, bool animate);
    void SetSelected(bool value);
    void HandleTween(bool isSelected);
    void OnPointerUp(const PointerData& pointer);

    int GetNodeIndex() const { return nodeLevelIndex; }
    LevelNodeState GetState() const { return state; }
    bool IsSelected() const { return selected; }
    engine::Vector3 GetWorldPosition() const;
    // The lifted part, which the number and the tap area ride on.
    engine::GameObject* GetVisuals() const { return levelNodeVisuals.get(); }
    LevelNodeText* GetText() const { return levelText.get(); }
    LevelNodeLadder* GetLadder() const { return connectedLadder.get(); }
    float GetSelectionYOffset() const { return selectionYOffset; }
    bool IsHovering() const { return floatTween.IsActive(); }
    bool IsLifting() const { return myTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void StopTweens();
    void Settle();
    void StartHover();
    void ShowLook(LevelNodeState shown);

    int nodeLevelIndex = 0;
    engine::Ref<LevelNodeText> levelText;
    engine::Ref<engine::GameObject> levelNodeVisuals;
    engine::Ref<LevelNodeLadder> connectedLadder;
    engine::Ref<engine::GameObject> unlockedLook;
    engine::Ref<engine::GameObject> lockedLook;
    float selectionYOffset = 0.0f;
    float transitionDuration = DefaultTransitionDuration;
    LevelNodeState state = LevelNodeState::Locked;
    bool selected = false;
    engine::TweenHandle myTween;
    engine::TweenHandle floatTween;
};
