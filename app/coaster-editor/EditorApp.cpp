/*
 * Starts the editor in dependency order, runs it, and takes it down again. Content, script and
 * folders are checked before a window exists, so a refusal there costs only a printed line and
 * exit code 2. After that come the window, renderer, runtime, input and interface, and then the
 * LevelEditor with its panels. A scripted run steps the runtime through a QaSession, while an
 * interactive one hands control to the runtime's own loop. Several lambdas hold these locals by
 * reference, so the closing resets are as much a part of the design as the construction order.
 */
#include "EditorApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "EditorDriver.h"
#include "EditorQaCommands.h"
#include "SdlEditorInput.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaScript.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/UISystem.h"
#include "game/authoring/EditorKeymap.h"
#include "game/authoring/EditorPanels.h"
#include "game/authoring/EditorWorkFolder.h"
#include "game/authoring/LevelEditor.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/ContentPaths.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {

// Returns the exit code so that a caller can print and leave in one statement. The loops over load
// errors use it only to print and drop the 2.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "coaster-editor: %s\n", message.c_str());
    return 2;
}

// /proc/self/exe is Linux's link to the running executable. The error_code overload reports
// failure without throwing, and failure becomes an empty path, from which the default game path
// works out as plain "coaster".
std::filesystem::path OwnProgram() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace

int EditorApp::Run() {
    std::string problem;
    std::optional<std::filesystem::path> content = ContentPaths::Find(&problem);
    if (!content) {
        return Refuse(problem);
    }
    ColorsConfigLoadResult colors =
        ColorsConfigLoader::LoadFile((*content / "colors.json").string());
    SceneSettingsLoadResult scene =
        SceneSettingsLoader::LoadFile((*content / "scene.json").string());
    // Both files are loaded before either is judged, so one run prints the errors of both.
    if (!colors.Ok() || !scene.Ok()) {
        for (const std::string& error : colors.errors) {
            Refuse(error);
        }
        for (const std::string& error : scene.errors) {
            Refuse(error);
        }
        return Refuse("the editor needs the game's colour table and scene values");
    }

    // The whole script is checked before the editor opens, so a bad line runs nothing.
    EditorQaCommands qaCommands;
    std::optional<engine::QaScript> script;
    if (!options.scriptPath.empty()) {
        engine::QaCommandRegistry registry = engine::QaCommandRegistry::WithBuiltins();
        // The editor's own words must be in the registry before Load, which checks the script
        // against it. Parsing needs no editor yet; Attach supplies one before the script runs.
        qaCommands.Register(registry);
        std::vector<std::string> errors;
        script = engine::QaScript::Load(options.scriptPath, registry, errors);
        if (!script) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            return Refuse("the script was not run");
        }
    }

    std::error_code noTemporary;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporary);
    if (noTemporary) {
        return Refuse("there is no temporary folder (" + noTemporary.message() + ")");
    }
    // Cleaning comes before this run makes its own folder, so the new folder cannot be among those
    // removed. The count is kept until the log is on.
    const int leftOver = EditorWorkFolder::Clean(temporary);
    EditorWorkFolder work(temporary);
    if (work.Path().empty()) {
        return Refuse(work.Problem());
    }
    const std::filesystem::path self = OwnProgram();
    EditorSetup setup;
    setup.colors = colors.config;
    setup.scene = scene.settings;
    // The solver is this same executable, started again with the solver flags that EditorOptions
    // parses.
    setup.solverProgram = self.string();
    // An explicit --game wins; otherwise an editor at /opt/tools/coaster-editor looks for
    // /opt/tools/coaster.
    setup.gameProgram =
        !options.gamePath.empty() ? options.gamePath : (self.parent_path() / "coaster").string();
    setup.workFolder = work.Path();
    setup.debugLineSeconds = options.lineSeconds;
    const std::string levelsPath =
        !options.levelsPath.empty() ? options.levelsPath : (*content / "levels.json").string();

    // SDL reads many of its hints while it starts up or creates a window, so they are set before
    // Open.
    engine::InputSystem::ConfigureSdlHints();
    engine::WindowSettings windowSettings;
    windowSettings.title = "Coaster Queue — level editor";
    windowSettings.size = options.size;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowSettings);
    if (!window) {
        return Refuse("cannot open a window (see the log)");
    }
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(*window);
    if (!renderer) {
        return Refuse("cannot draw in the window (see the log)");
    }

    // The editor plays levels on a store of its own, never on the player's progress; the
    // game's settings still give the encryption the progress store seeds its chest times with.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    if (std::optional<GameSettings> settings =
            GameSettings::Load(ContentPaths::SettingsFile(*content), &problem)) {
        AdvancedEncryptor::Configure(settings->EncryptionKey(), settings->EncryptionIv());
    } else {
        // Settings that do not load only cause a warning: the editor goes on without configuring
        // the encryptor.
        engine::Log::Warning(problem);
    }
    std::unique_ptr<engine::Clock> clock;
    // Only the runtime's clock differs between the two modes. The time limits in EditorQaCommands
    // read steady_clock, so they count real seconds even in a scripted run.
    if (script) {
        clock = std::make_unique<engine::ManualClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    auto runtime = std::make_unique<engine::Runtime>(std::move(clock));
    engine::TweenStage::Install(*runtime);
    auto input = std::make_unique<engine::InputSystem>();
    auto ui = std::make_unique<engine::UISystem>();
    // The window size is in points and the drawable size in pixels, and on a high-density display
    // the two differ. Input takes both, while the interface is laid out in pixels alone. The same
    // lambda is passed to SdlEditorInput below.
    auto resize = [&] {
        const engine::WindowSize points = window->Size();
        const engine::WindowSize pixels = window->DrawableSize();
        const engine::Vector2 windowSize(static_cast<float>(points.width),
                                         static_cast<float>(points.height));
        const engine::Vector2 drawable(static_cast<float>(pixels.width),
                                       static_cast<float>(pixels.height));
        input->SetScreenSize(windowSize, drawable);
        ui->SetScreenSize(drawable);
    };
    resize();
    ui->InitRendering();
    // A font that does not load leaves the default face unset and does not stop the start.
    if (auto face = ui->fonts().LoadFace((*content / "fonts" / "DejaVuSans.ttf").string())) {
        ui->fonts().SetDefaultFace(face);
    }
    renderer->AttachTo(*runtime);
    // The callback reaches the interface through the local pointer, so it has to be disconnected
    // before ui is reset.
    engine::Connection overlay = renderer->AddOverlayPass([&] { ui->Render(); });

    engine::GameObject& systems = engine::GameObject::Create("Systems");
    engine::GameObject::DontDestroyOnLoad(systems);
    systems.AddComponent<GameManager>().SetColorsConfig(colors.config);
    // The game switches its log off when it starts; the editor shows it.
    engine::Log::SetEnabled(true);
    if (!options.logPath.empty() && !engine::Log::SetFileSink(options.logPath)) {
        return Refuse("cannot open the log file " + options.logPath);
    }

    auto editor = std::make_unique<LevelEditor>(setup);
    // Reported only now, with the log enabled and any file sink in place, so the line reaches the
    // file too.
    if (leftOver > 0) {
        engine::Log::Info("Removed " + std::to_string(leftOver) + " working folder" +
                          (leftOver == 1 ? "" : "s") + " left in " + temporary.string() +
                          " by editors that did not end cleanly");
    }
    EditorKeymap keymap;
    auto panels = std::make_unique<EditorPanels>(*ui, *editor, keymap);
    SdlEditorInput sdlInput(*editor, keymap, *input, *ui, resize);
    auto screenToInput = [&] {
        const engine::WindowSize points = window->Size();
        const engine::WindowSize pixels = window->DrawableSize();
        sdlInput.SetScreen({static_cast<float>(points.width), static_cast<float>(points.height)},
                           {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    };
    screenToInput();
    // The sizes are read again each frame before the events are pumped, so events are handled
    // against the current window and not the one of the frame before.
    runtime->SetStage(engine::FrameStage::Input, [&] {
        screenToInput();
        sdlInput.Pump();
    });
    engine::GameObject& driver = engine::GameObject::Create("Editor");
    engine::GameObject::DontDestroyOnLoad(driver);
    // The driver keeps plain pointers to both objects, which is why the runtime is reset before
    // them at the end.
    driver.AddComponent<EditorDriver>(*editor, *panels);

    editor->Start(levelsPath, options.level);
    int exitCode = 0;
    if (script) {
        // Every editor command works through the pointers set here, so this must come before the
        // script runs.
        qaCommands.Attach(*editor, *window, *renderer);
        engine::QaSession session(*runtime);
        script->Run(session);
        std::printf("editor: script finished after %lld frames\n",
                    static_cast<long long>(session.FramesRun()));
        exitCode = qaCommands.ExitCode();
    } else {
        runtime->Run();
    }

    // Objects go before the editor and the panels they point to; the interface before the GL
    // context.
    runtime.reset();
    // The renderer outlives the interface, being destroyed only when Run returns, so its overlay
    // callback must be gone before ui is.
    overlay.Disconnect();
    panels.reset();
    editor.reset();
    ui->ShutdownRendering();
    ui.reset();
    input.reset();
    return exitCode;
}
