/*
 * Builds and tears down the scene that the look tests share, and turns it into pictures.
 * Preferences held in memory, a fixed random seed and a manual clock keep the runs repeatable. The
 * runtime is set up before the first object is created, and objects come before the components
 * placed on them.
 */
#include "tests/unit/look/LookStage.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Light.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/look/LookCameras.h"
#include "game/look/LookLights.h"
#include "tests/support/ShippedContent.h"

LookStage::LookStage() {
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::Random::Seed(5);
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    engine::TweenStage::Install(*runtime);
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    game = &systems.AddComponent<GameManager>();
    game->SetColorsConfig(ShippedContent::Colors());
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    LookCameras::ConfigureCamera(*camera);
    engine::GameObject& sun = engine::GameObject::Create("GameLight");
    LookLights::ConfigureGameLight(sun.AddComponent<engine::Light>());
}

LookStage::~LookStage() {
    // The game and camera pointers refer to objects of this runtime and are not to be used from
    // here on.
    runtime.reset();
}

void LookStage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Frame();
    }
}

void LookStage::LookFrom(engine::Vector3 eye, engine::Vector3 target, float fieldOfView) {
    camera->transform().SetPosition(eye);
    // Aiming depends on where the camera stands, so the position is set first.
    camera->transform().LookAt(target);
    camera->SetFieldOfView(fieldOfView);
}

engine::Bitmap LookStage::Shoot(engine::GlRenderer& renderer, const std::string& path) {
    // The renderer outlives the stage, so its ambient light is set again for each shot.
    LookLights::ApplyAmbient(renderer.lighting());
    renderer.DrawFrame();
    engine::Bitmap image = renderer.ReadFrame();
    return image.WritePng(path) ? image : engine::Bitmap();
}
