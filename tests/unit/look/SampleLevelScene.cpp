#include "tests/unit/look/SampleLevelScene.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/LevelController.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/look/LevelLook.h"
#include "game/look/LookCameras.h"
#include "game/look/LookLights.h"
#include "game/look/SceneryModels.h"
#include "game/look/TrackModels.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/presentation/LevelVisualizer.h"
#include "game/presentation/LightController.h"
#include "game/presentation/SceneSettingsLoader.h"
#include "game/presentation/VirtualCameraController.h"

namespace {
SceneSettings Settings() {
    auto loaded = SceneSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/scene.json");
    return loaded.Ok() ? loaded.settings : SceneSettings{};
}

engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
    engine::Transform* found = root.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
}

// The rig comes with stand-in pieces; everything the look makes takes their place, through the
// same setters a scene builder uses.
void Dress(LevelRig& rig, const SceneSettings& settings) {
    rig.levelVisualizer->SetTemplates(LevelLook::Templates(settings.person.idleCycleSeconds));
    rig.waitingLine->SetSlotTemplate(LevelLook::SlotTemplate());

    engine::GameObject& visualizer = rig.levelVisualizer->gameObject();
    std::vector<engine::GameObject*> edges;
    if (engine::GameObject* old = Find(visualizer, "InitialBlocks")) {
        engine::GameObject::Destroy(*old);
    }
    engine::GameObject& edgeParent =
        engine::GameObject::Create("LookEdgeBlocks", &visualizer.transform());
    const ObjectTemplate edge = LevelLook::Templates(settings.person.idleCycleSeconds).closedBlock;
    for (int r = 0; r < 16; ++r) {
        edges.push_back(&edge.Instantiate({-0.5f, 0.001f, -(static_cast<float>(r) + 0.5f)},
                                          engine::Quaternions::Identity, &edgeParent.transform()));
    }
    rig.levelVisualizer->SetInitialBlocks(edges);

    std::vector<Vehicle*> cars;
    for (const engine::Ref<Vehicle>& old : rig.vehicles) {
        engine::GameObject::Destroy(old->gameObject());
    }
    for (int i = 0; i < settings.vehicleQueue.poolSize; ++i) {
        engine::GameObject& car = LevelLook::BuildCar(&rig.environment->transform(), i);
        car.transform().SetLocalPosition(settings.vehicleQueue.spawnPos);
        cars.push_back(car.GetComponent<Vehicle>());
    }
    rig.vehicles.assign(cars.begin(), cars.end());
    rig.vehicleQueue->SetVehicles(cars);

    engine::Transform* environment = &rig.environment->transform();
    const auto& track = settings.vehicleQueue;
    TrackModels::BuildTrack(environment, track.spawnPos, track.despawnPos);
    TrackModels::BuildStation(environment, track.vehicleEntrancePoint, track.readyPos);
    if (engine::GameObject* point = Find(*rig.environment, "VehicleEntrancePoint")) {
        TrackModels::AddBoardingPoint(*point);
    }
    SceneryModels::Build(*rig.environment);
    LookCameras::ConfigureCamera(*rig.mainCamera);
    LookLights::ConfigureMenuLight(*rig.lightController->GetLight(LightController::MenuLight));
    LookLights::ConfigureGameLight(*rig.lightController->GetLight(LightController::GameLight));
}
}  // namespace

ColorName SampleLevelScene::Letter(char c) {
    switch (c) {
        case 'R':
            return ColorName::PastelRed;
        case 'G':
            return ColorName::LightGreen;
        case 'B':
            return ColorName::SkyBlue;
        case 'Y':
            return ColorName::Yellow;
        case 'O':
            return ColorName::Orange;
        case 'D':
            return ColorName::DeepBlue;
        case 'V':
            return ColorName::Violet;
        case 'P':
            return ColorName::BabyPink;
        case 'A':
            return ColorName::AquaGreen;
        case 'W':
            return ColorName::White;
    }
    return ColorName::Null;
}

LevelConfig SampleLevelScene::Level(const std::vector<std::string>& rows,
                                    std::vector<ColorName> cars,
                                    std::vector<SpawnerNode> spawners) {
    LevelConfig config;
    config.rowCount = static_cast<int>(rows.size());
    config.colCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    std::u16string cells;
    for (int r = 0; r < config.rowCount; ++r) {
        for (int c = 0; c < config.colCount; ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            cells.push_back(ch == '#' ? u'C' : ch == 'S' ? u'S' : u'O');
            if (ColorName color = Letter(ch); color != ColorName::Null) {
                config.personList.emplace_back(color, r, c);
            }
        }
    }
    config.gridValues = cells;
    config.vehicleColorSequence = std::move(cars);
    config.spawnerNodesList = std::move(spawners);
    return config;
}

SampleLevelScene::SampleLevelScene(LevelConfig level, SkinType skin) {
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Random::Seed(11);
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    engine::TweenStage::Install(*runtime);
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    game = &systems.AddComponent<GameManager>();
    game->SetColorsConfig(
        ColorsConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/colors.json").config);
    PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode::Level01, true);
    const SceneSettings settings = Settings();
    const int rows = level.rowCount;
    rig = LevelRigBuilder::Build(settings, {std::move(level)});
    Dress(rig, settings);
    rig.cameraBrain->SetBlendTime(0.0f);
    Frames(1);
    rig.levelController->LoadLevel(0, skin);
    rig.cameraController->SetGameCamera(rows);
    rig.lightController->SetGameLight();
    Frames(2);
}

SampleLevelScene::~SampleLevelScene() {
    runtime.reset();
    engine::Tween::KillAll();
}

void SampleLevelScene::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Frame();
    }
}

Grid& SampleLevelScene::grid() const {
    return *rig.levelController->GetGrid();
}
