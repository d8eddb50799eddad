#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/LevelListWriter.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/GameSettings.h"
#include "tests/support/FileText.h"
#include "tests/support/LevelText.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

// The editor on the manual clock with the game's colours and scene values, an in-memory
// store, the solver in this process, and its level list in a file of the test's own.
class EditorWorld {
public:
    explicit EditorWorld(const std::vector<LevelConfig>& levels, int levelNumber = 1,
                         const std::string& gameProgram = "/bin/false")
        : EditorWorld(LevelListWriter::Write(levels), levelNumber, gameProgram) {
        // A fixture the game would refuse makes every check after it meaningless.
        if (editor->Messages().Contains("Cannot open")) {
            ADD_FAILURE() << "the test's level list does not load";
        }
    }

    // Without a text no file is made, as if the list did not exist yet.
    EditorWorld(const std::optional<std::string>& fileText, int levelNumber,
                const std::string& gameProgram) {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        std::string problem;
        if (auto settings =
                GameSettings::Load(COASTER_SOURCE_DIR "/content/settings.json", &problem)) {
            AdvancedEncryptor::Configure(settings->EncryptionKey(), settings->EncryptionIv());
        }
        engine::Random::Seed(3);
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::TweenStage::Install(*runtime);
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        engine::GameObject::DontDestroyOnLoad(systems);
        systems.AddComponent<GameManager>().SetColorsConfig(ShippedContent::Colors());
        file = folder / "levels.json";
        if (fileText) {
            WriteFile(file, *fileText);
        }
        EditorSetup setup;
        setup.colors = ShippedContent::Colors();
        setup.scene = ShippedContent::Scene();
        setup.gameProgram = gameProgram;
        setup.workFolder = folder.Path();
        editor = std::make_unique<LevelEditor>(setup);
        editor->Start(file.string(), levelNumber);
        Settle();
    }

    ~EditorWorld() {
        runtime.reset();
        editor.reset();
    }

    EditorWorld(const EditorWorld&) = delete;
    EditorWorld& operator=(const EditorWorld&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
            editor->Poll();
        }
    }

    // Frames until the scene shows the document; false after a few seconds of frames.
    bool Settle() {
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            if (editor->SceneCurrent()) {
                return true;
            }
        }
        return false;
    }

    struct Click {
        bool left = false;
        bool right = false;
        bool fourth = false;
        bool control = false;
        bool shift = false;
    };

    // A mouse press at the cell's centre on screen, read by the board tool in the next frame.
    void Press(std::int32_t row, std::int32_t col, Click click) {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 screen = camera->WorldToScreenPoint(
            {(static_cast<float>(col) + 0.5f), 0.0f, -(static_cast<float>(row) + 0.5f)});
        AuthoringPointer& pointer = editor->Pointer();
        pointer.position = {screen.x, screen.y};
        pointer.leftPressed = click.left;
        pointer.rightPressed = click.right;
        pointer.fourthPressed = click.fourth;
        pointer.leftControl = click.control;
        pointer.leftShift = click.shift;
        runtime->Frame();
        pointer.ClearPresses();
        editor->Poll();
    }

    GridTest& Tool() const { return *editor->Tool(); }
    Grid& ToolGrid() const { return *editor->Tool()->GetGrid(); }
    const LevelConfig& Record() const { return editor->Document().Current(); }

    TempFolder folder;
    std::filesystem::path file;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<LevelEditor> editor;
};
