/*
 * Assembles the level scene's objects in dependency order and returns references to them. The
 * scenery anchors come first, then the car track with its pool, the waiting line, which needs the
 * queue, the cameras, which need the middle point, the lights, the visualizer and last the level
 * controller, which is handed the visualizer, queue and line. Later steps read rig members set by
 * earlier ones, so moving a step up can pass on an absent object. Placement comes from the
 * settings, except for the board's edge blocks, which use the grid constants.
 */
#include "game/presentation/LevelRigBuilder.h"

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/board/LevelController.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/look/LevelLook.h"
#include "game/look/LookCameras.h"
#include "game/look/SceneryModels.h"
#include "game/look/TrackModels.h"
#include "game/presentation/LevelVisualizer.h"
#include "game/presentation/LightController.h"
#include "game/presentation/VirtualCameraController.h"

namespace {

// The position is local to the parent, so the point keeps its place relative to the parent when
// that one moves.
engine::GameObject& Point(const std::string& name, engine::GameObject& parent,
                          engine::Vector3 local) {
    engine::GameObject& point = engine::GameObject::Create(name, &parent.transform());
    point.transform().SetLocalPosition(local);
    return point;
}

// Created without a parent, so the rotation from the settings is also the light's world rotation.
engine::Light& MakeLight(const std::string& name, const SceneSettings::LightValues& values) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetEulerAngles(values.rotation);
    auto& light = object.AddComponent<engine::Light>();
    light.SetColor(values.color);
    light.SetIntensity(values.intensity);
    return light;
}

}  // namespace

LevelRig LevelRigBuilder::Build(const SceneSettings& settings, std::vector<LevelConfig> levels,
                                const CarTrims& trims) {
    LevelRig rig;
    // Held locally because the edge blocks below are made from closedBlock before the whole set is
    // moved into the visualizer.
    LevelTemplates templates = LevelLook::Templates(settings.person);

    rig.midPoint = &engine::GameObject::Create("MidPoint");
    rig.environment = &engine::GameObject::Create("RestOfTheEnvironment");

    const auto& track = settings.vehicleQueue;
    VehicleTrack points;
    points.vehicleEntrancePoint =
        &Point("VehicleEntrancePoint", *rig.environment, track.vehicleEntrancePoint);
    points.spawnPos = &Point("SpawnPos", *rig.environment, track.spawnPos);
    points.readyPos = &Point("ReadyPos", *rig.environment, track.readyPos);
    points.despawnPos = &Point("DespawnPos", *rig.environment, track.despawnPos);
    // Settings and track share one index, the numeric value of SkinType, so entry i is the waiting
    // position of the skin named in the object.
    for (int i = 0; i < SkinTypeCount; ++i) {
        points.waitingPositions[static_cast<std::size_t>(i)] =
            &Point("WaitingPos" + SkinTypeName(static_cast<SkinType>(i)), *rig.environment,
                   track.waitingPositions[static_cast<std::size_t>(i)]);
    }

    engine::GameObject& queueObject = engine::GameObject::Create("VehicleQueue");
    rig.vehicleQueue = &queueObject.AddComponent<VehicleQueue>();
    std::vector<Vehicle*> cars;
    for (int i = 0; i < track.poolSize; ++i) {
        engine::GameObject& car =
            LevelLook::BuildCar(&rig.environment->transform(), i, trims, settings.person);
        // Uses the environment's local space, as SpawnPos does, so the car starts on that point.
        car.transform().SetLocalPosition(track.spawnPos);
        cars.push_back(car.GetComponent<Vehicle>());
    }
    // The raw pointers are copied here, not moved, because the queue receives the same list in the
    // same order below.
    rig.vehicles.assign(cars.begin(), cars.end());
    rig.vehicleQueue->SetTrack(points);
    TrackModels::BuildTrack(&rig.environment->transform(), track.spawnPos, track.despawnPos);
    TrackModels::BuildStation(&rig.environment->transform(), track.vehicleEntrancePoint,
                              track.readyPos);
    TrackModels::AddBoardingPoint(*points.vehicleEntrancePoint);
    SceneryModels::Build(*rig.environment);
    rig.vehicleQueue->SetVehicles(cars);

    engine::GameObject& lineObject = engine::GameObject::Create("WaitingLine");
    // A world position, since the line has no parent. LevelVisualizer::SetEnvironmentAt replaces
    // just its x and leaves the height and depth set here.
    lineObject.transform().SetPosition(settings.waitingLine.position);
    rig.waitingLine = &lineObject.AddComponent<WaitingLine>();
    rig.waitingLine->SetSlots(settings.waitingLine.initialSlots);
    rig.waitingLine->SetSizes(settings.waitingLine.maxSize, settings.waitingLine.maxRowCount);
    rig.waitingLine->SetSlotTemplate(LevelLook::SlotTemplate());
    rig.waitingLine->SetVehicleQueue(rig.vehicleQueue.get());

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    rig.mainCamera = &cameraObject.AddComponent<engine::Camera>();
    rig.mainCamera->SetFieldOfView(settings.camera.fieldOfView);
    LookCameras::ConfigureCamera(*rig.mainCamera);
    rig.cameraBrain = &cameraObject.AddComponent<engine::CameraBrain>();
    rig.cameraBrain->SetBlendTime(settings.camera.blendSeconds);

    engine::GameObject& gameCameraObject = engine::GameObject::Create("GameCamera");
    rig.gameCamera = &gameCameraObject.AddComponent<engine::VirtualCamera>();
    rig.gameCamera->SetFieldOfView(settings.camera.fieldOfView);
    // Follow and aim share one target, so moving midPoint carries the game view along.
    rig.gameCamera->SetFollow(&rig.midPoint->transform());
    rig.gameCamera->SetLookAt(&rig.midPoint->transform());
    // Off until a level starts.
    rig.gameCamera->SetPriority(0);
    gameCameraObject.SetActive(false);
    // The level camera's position and rotation from the settings are local to this parent.
    engine::GameObject& levelCameraParent = engine::GameObject::Create("LevelCameraRig");
    engine::GameObject& levelCameraObject =
        Point("LevelCamera", levelCameraParent, settings.camera.levelCameraPosition);
    levelCameraObject.transform().SetLocalEulerAngles(settings.camera.levelCameraRotation);
    rig.levelCamera = &levelCameraObject.AddComponent<engine::VirtualCamera>();
    rig.levelCamera->SetFieldOfView(settings.camera.fieldOfView);

    engine::GameObject& cameraControllerObject =
        engine::GameObject::Create("VirtualCameraController");
    rig.cameraController = &cameraControllerObject.AddComponent<VirtualCameraController>();
    rig.cameraController->SetCameras(rig.gameCamera.get(), rig.levelCamera.get());
    rig.cameraController->SetLevelCameraOffset(settings.camera.levelCameraOffset);

    // Both lights are made before the controller because its constructor takes them; its OnEnable
    // then leaves just the menu light on.
    engine::Light& menuLight = MakeLight("MenuLight", settings.menuLight);
    engine::Light& gameLight = MakeLight("GameLight", settings.gameLight);
    engine::GameObject& lightObject = engine::GameObject::Create("LightController");
    rig.lightController = &lightObject.AddComponent<LightController>(&menuLight, &gameLight);

    engine::GameObject& visualizerObject = engine::GameObject::Create("LevelVisualizer");
    rig.levelVisualizer = &visualizerObject.AddComponent<LevelVisualizer>();
    engine::GameObject& edgeParent =
        engine::GameObject::Create("InitialBlocks", &visualizerObject.transform());
    std::vector<engine::GameObject*> edgeBlocks;
    const engine::Vector3 origin = AppConstants::GridOriginPosition;
    const float cell = AppConstants::CellSize;
    // One block per possible row, standing in the column left of the board. With an origin of (0,
    // 0, 0) and a cell of 1, row 2 lands at x -0.5, y 0.001, z -2.5. The push order makes the
    // vector index equal the row, which HandleFirstNodeRow relies on.
    for (int r = 0; r < AppConstants::GridRowCount; ++r) {
        engine::Vector3 at{origin.x - 0.5f * cell, origin.y + 0.001f * cell,
                           origin.z - (static_cast<float>(r) + 0.5f) * cell};
        edgeBlocks.push_back(&templates.closedBlock.Instantiate(at, engine::Quaternions::Identity,
                                                                &edgeParent.transform()));
    }
    // Must follow the loop above, because the move leaves the local templates with nothing that
    // can be relied on.
    rig.levelVisualizer->SetTemplates(std::move(templates));
    // The line goes in as a plain object, since the visualizer just shifts its transform.
    rig.levelVisualizer->SetEnvironment(rig.midPoint.get(), rig.environment.get(), &lineObject);
    rig.levelVisualizer->SetInitialBlocks(std::move(edgeBlocks));
    rig.levelVisualizer->SetMainCamera(rig.mainCamera.get());

    engine::GameObject& controllerObject = engine::GameObject::Create("LevelController");
    rig.levelController = &controllerObject.AddComponent<LevelController>();
    rig.levelController->SetLevels(std::move(levels));
    rig.levelController->SetLevelVisualizer(rig.levelVisualizer.get());
    rig.levelController->SetVehicleQueue(rig.vehicleQueue.get());
    rig.levelController->SetWaitingLine(rig.waitingLine.get());
    rig.levelController->SetSwapHeights(settings.levelController.floatingHeight,
                                        settings.levelController.defaultHeight);
    rig.levelController->SetPassSpeed(settings.levelController.passSpeed);
    return rig;
}
