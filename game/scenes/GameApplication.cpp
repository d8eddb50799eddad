/*
 * Takes the game from its launch options to the first scene. Start checks the options and content,
 * opens the store, writes the requested preferences and then calls Launch, which installs the
 * engine services, the network, the game systems and the level scene in that order. DrawInterface
 * works after Launch, because it needs the UI system made there. A refused start prints its reason
 * to stderr and returns 2; a successful one returns 0.
 */
#include "game/scenes/GameApplication.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/RecordingUrlLauncher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/UISystem.h"
#include "game/ads/screens/AdTesting.h"
#include "game/analytics/AnalyticsSetup.h"
#include "game/look/LookLights.h"
#include "game/meta/DeviceClock.h"
#include "game/meta/NetworkAccess.h"
#include "game/persistence/ContentPaths.h"
#include "game/persistence/PersistenceBootstrap.h"
#include "game/qa/PrefAssignment.h"
#include "game/scenes/GameContentLoader.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/RemoteOffersSetup.h"
#include "game/scenes/SystemInitializer.h"

GameApplication::GameApplication(GameLaunch launch) : launch(std::move(launch)) {}

GameApplication::~GameApplication() {
    // The same condition as in Launch, so a recording launcher put in there is replaced by an
    // empty one, while a launch that opens addresses leaves the platform launcher alone.
    if (!launch.opensAddresses) {
        engine::UrlOpener::InstallPlatformLauncher({});
    }
}

void GameApplication::RegisterQaCommands(engine::QaCommandRegistry& registry) {
    qaCommands.Register(registry);
    networkQaCommands.Register(registry);
}

void GameApplication::Refuse(const std::string& message) const {
    std::fprintf(stderr, "coaster: %s\n", message.c_str());
}

// Needs the loaded settings, which is why the content is read before the store is opened.
bool GameApplication::OpenStore(const GameSettings& settings) {
    if (PersistenceBootstrap::Open(launch.dataDir, settings) == PersistenceState::Failed) {
        Refuse("the progress store or the game's settings cannot be used (see the log)");
        return false;
    }
    return true;
}

bool GameApplication::ReadPrefs(std::vector<PrefAssignment>& assignments) const {
    bool ok = true;
    for (const std::string& text : launch.prefs) {
        std::string problem;
        if (std::optional<PrefAssignment> assignment = PrefAssignment::Parse(text, problem)) {
            assignments.push_back(std::move(*assignment));
        } else {
            Refuse("--pref " + text + ": " + problem);
            // The loop goes on after a bad entry, so one start reports all the faulty --pref
            // texts.
            ok = false;
        }
    }
    return ok;
}

bool GameApplication::WritePrefs(const std::vector<PrefAssignment>& assignments) const {
    for (const PrefAssignment& assignment : assignments) {
        // Prefs::Current() is used here, so OpenStore has to succeed first; the || in Start keeps
        // that order.
        if (!engine::Prefs::Current().Write(assignment.key, assignment.value)) {
            Refuse("--pref " + assignment.key + ": the store refused the value");
            return false;
        }
    }
    return true;
}

// Everything is checked before anything is written, so a refused start leaves the store as it
// was.
int GameApplication::Start(engine::Runtime& runtime, engine::Renderer& renderer) {
    std::vector<PrefAssignment> assignments;
    if (!ReadPrefs(assignments)) {
        return 2;
    }
    std::string problem;
    // Stays unset without --device-utc, and the device clock is then left as it is.
    std::optional<DateTime> deviceUtc;
    if (!launch.deviceUtc.empty()) {
        deviceUtc = DeviceClock::ParseInstant(launch.deviceUtc, problem);
        if (!deviceUtc) {
            Refuse("--device-utc " + launch.deviceUtc + ": " + problem);
            return 2;
        }
    }
    std::optional<ChestType> chestDrop;
    if (!launch.chestDrop.empty()) {
        // Parsed into a local because the content that will hold it is not loaded yet.
        chestDrop = ParseChestType(launch.chestDrop);
        if (!chestDrop) {
            Refuse("--chest-drop " + launch.chestDrop +
                   ": not a chest kind (Common, Rare, Legendary, or Empty for none)");
            return 2;
        }
    }
    std::optional<std::filesystem::path> folder = ContentPaths::Find(&problem);
    if (!folder) {
        Refuse(problem);
        return 2;
    }
    // Kept as a member because DrawInterface looks for the font in this folder later.
    contentFolder = *folder;
    std::vector<std::string> errors;
    std::optional<GameContent> content =
        GameContentLoader::Load(contentFolder, launch.levelsPath, errors, launch.adsProfilePath);
    if (!content) {
        // The loader collects its errors, so several content faults can be printed in one start.
        for (const std::string& error : errors) {
            Refuse(error);
        }
        Refuse("the game does not start with faulty content");
        return 2;
    }
    // The first failure stops the chain: without an open store no preference is written.
    if (!OpenStore(content->settings) || !WritePrefs(assignments)) {
        return 2;
    }
    if (!launch.eventsPath.empty() && !events.Open(launch.eventsPath, problem)) {
        Refuse(problem);
        return 2;
    }
    // Assigned even when unset, so without --chest-drop no drop is forced.
    content->chests.forcedDrop = chestDrop;
    // The fixed time is set before Launch, so systems and scenes made there start under it.
    if (deviceUtc) {
        DeviceClock::SetFixedUtc(deviceUtc);
    }
    Launch(runtime, renderer, *content);
    return 0;
}

bool GameApplication::DrawInterface(engine::Renderer& renderer) {
    // False before Launch has made the UI system, or when its rendering cannot be set up; no
    // overlay pass is added then.
    if (!interface || !interface->InitRendering()) {
        return false;
    }
    if (!contentFolder.empty()) {
        const auto font = contentFolder / "fonts" / "DejaVuSans-Bold.ttf";
        // The default face is chosen before the pass is added, so the first drawn interface
        // already has it.
        interface->fonts().SetDefaultFace(interface->fonts().LoadFace(font.string()));
    }
    // The pass calls back into this object, so the application must outlive its use by the
    // renderer.
    interfacePass = renderer.AddOverlayPass([this] { interface->Render(); });
    return true;
}

void GameApplication::ResizeScreen(const engine::Vector2& windowSize,
                                   const engine::Vector2& drawableSize) {
    // Both tests allow a resize that arrives before Launch; Launch then sets the size itself.
    if (input) {
        input->SetScreenSize(windowSize, drawableSize);
    }
    if (interface) {
        interface->SetScreenSize(drawableSize);
    }
}

void GameApplication::Launch(engine::Runtime& runtime, engine::Renderer& renderer,
                             const GameContent& content) {
    if (!launch.opensAddresses) {
        // The events file shows what would have opened.
        engine::UrlOpener::InstallPlatformLauncher(engine::RecordingUrlLauncher::Make());
    }
    // The tween stage, input and interface are set up before any game object is made further down.
    engine::TweenStage::Install(runtime);
    input = std::make_unique<engine::InputSystem>();
    interface = std::make_unique<engine::UISystem>();
    const engine::WindowSize screen = renderer.ScreenSize();
    const engine::Vector2 pixels(static_cast<float>(screen.width),
                                 static_cast<float>(screen.height));
    // Window and drawable get the same pixel size at first; a later ResizeScreen call can tell
    // them apart, as on a display with scaled pixels.
    ResizeScreen(pixels, pixels);
    runtime.SetStage(engine::FrameStage::Input, [this] {
        // Events are pumped before the input update, so what arrives in a frame is there for that
        // frame's input.
        if (eventPump) {
            eventPump();
        }
        input->Update();
    });
    renderer.AttachTo(runtime);
    LookLights::ApplyAmbient(renderer.lighting());
    qaCommands.SetRenderer(&renderer);

    // The overrides go into a copy, so the addresses in the content stay as loaded. An empty
    // option keeps the content's address.
    NetworkSettings network = content.network;
    if (!launch.collectorUrl.empty()) {
        network.collectorUrl = launch.collectorUrl;
    }
    if (!launch.remoteConfigUrl.empty()) {
        network.remoteConfigUrl = launch.remoteConfigUrl;
    }
    // The network goes in before the systems, so their setup can already find it.
    NetworkAccess::Install(network, launch.online);
    // The returned object carries the shared systems; analytics, remote offers and the optional ad
    // testing are added to it.
    engine::GameObject& systems = SystemInitializer::Execute(content);
    AnalyticsSetup::Install(systems, launch.dataDir, launch.remoteConfigFile);
    RemoteOffersSetup::Install(systems);
    if (launch.adTesting) {
        systems.AddComponent<AdTesting>();
    }
    // Registered before LoadScene, which asks for the scene by name.
    LevelScene::Register(content);
    engine::SceneManager::LoadScene(std::string(LevelScene::Name));
}
