/*
 * Builds a level map together with the game and cameras it works beside, and records the level
 * numbers it announces. A test may change cameraOffset first and then calls Build, which fills the
 * pointers and returns the map; until then the pointers are null. Touch makes touch states for the
 * test to pass on, while selected and LevelCameraZ give it something to check.
 */
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchState.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/look/LevelMapModels.h"
#include "game/meta/LevelScroller.h"
#include "game/presentation/VirtualCameraController.h"
#include "tests/unit/flow/FlowFixture.h"

// A game object, a level camera on a rig and the map built from the game's own block template
// for a number of levels and a stored level index; OnLevelSelected is recorded.
class MapFixture : public FlowFixture {
protected:
    LevelScroller& Build(int totalLevels, int storedIndex) {
        // Stored before the game is made, so code that reads the index during creation or in the
        // first frame already finds it.
        engine::Prefs::Current().SetInt("LevelIndex", storedIndex);
        game = &MakeGame();
        engine::GameObject& rig = engine::GameObject::Create("LevelCameraRig");
        engine::GameObject& level = engine::GameObject::Create("LevelCamera", &rig.transform());
        levelCamera = &level.AddComponent<engine::VirtualCamera>();
        engine::GameObject& cameras = engine::GameObject::Create("Cameras");
        auto& gameCamera = cameras.AddComponent<engine::VirtualCamera>();
        controller = &cameras.AddComponent<VirtualCameraController>();
        controller->SetCameras(&gameCamera, levelCamera);
        controller->SetLevelCameraOffset(cameraOffset);

        LevelScroller& map = Make<LevelScroller>("LevelMap");
        map.SetLevelBlockPrefab(&LevelMapModels::BuildBlock);
        // Subscribed before the frame and InitializeLevelMap run, so selections raised while the
        // map is being built are recorded too.
        selections = LevelScroller::OnLevelSelected.Subscribe(
            [this](int number) { selected.push_back(number); });
        Frames(1);
        map.InitializeLevelMap(totalLevels);
        return map;
    }

    static engine::TouchState Touch(engine::TouchPhase phase, engine::Vector2 at,
                                    engine::Vector2 start) {
        engine::TouchState touch;
        touch.phase = phase;
        touch.position = at;
        touch.startPosition = start;
        return touch;
    }

    // Local to the rig, so moving the rig itself does not change the value.
    float LevelCameraZ() const { return levelCamera->transform().localPosition().z; }

    engine::Vector3 cameraOffset{0.0f, 0.0f, -6.0f};
    GameManager* game = nullptr;
    VirtualCameraController* controller = nullptr;
    engine::VirtualCamera* levelCamera = nullptr;
    std::vector<int> selected;
    // Declared after selected, so it is destroyed before the vector its callback appends to.
    engine::ScopedConnection selections;
};
