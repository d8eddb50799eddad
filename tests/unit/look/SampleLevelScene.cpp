/*
 * Sets up a playable level for tests in the constructor: services first, then the rig, then the
 * level with its camera and light. Time moves on only through Frames, and the seed is fixed, so a
 * scene comes out the same on each run.
 */
#include "tests/unit/look/SampleLevelScene.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/board/LevelController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"
#include "tests/support/ShippedContent.h"

SampleLevelScene::SampleLevelScene(LevelConfig level, SkinType skin) {
    // The in-memory store goes in before the tutorial status is written below, so that write lands
    // in it and not in stored player data.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Random::Seed(11);
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    engine::TweenStage::Install(*runtime);
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    game = &systems.AddComponent<GameManager>();
    game->SetColorsConfig(ShippedContent::Colors());
    PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode::Level01, true);
    const SceneSettings settings = ShippedContent::Scene();
    // The row count is copied out here because the next statement moves the level away, and the
    // camera still needs it.
    const int rows = level.rowCount;
    rig = LevelRigBuilder::Build(settings, {std::move(level)});
    rig.cameraBrain->SetBlendTime(0.0f);
    Frames(1);
    rig.levelController->LoadLevel(0, skin);
    rig.cameraController->SetGameCamera(rows);
    rig.lightController->SetGameLight();
    Frames(2);
}

SampleLevelScene::~SampleLevelScene() {
    // Members would otherwise be destroyed in reverse order, rig first. Resetting here ends the
    // runtime while the rig still exists.
    runtime.reset();
}

void SampleLevelScene::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Frame();
    }
}

Grid& SampleLevelScene::grid() const {
    return *rig.levelController->GetGrid();
}
