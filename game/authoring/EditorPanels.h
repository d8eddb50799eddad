#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/authoring/EditorKeymap.h"
#include "game/board/ColorName.h"
#include "game/ui/GameplayPanel.h"

class LevelEditor;

// The editor's interface around the board: a title bar, the cursor cell with the colour
// palette and the level's counts on the left, the verdict and the console on the right, the
// car sequence at the bottom, the phone preview's frame with the game's own gameplay interface
// drawn on a phone screen inside the window, and the help overlay. Refresh copies the editor's
// state in.
class EditorPanels {
public:
    static constexpr float ReferenceWidth = 1280.0f;
    static constexpr float ReferenceHeight = 800.0f;
    static constexpr std::size_t ConsoleLines = 12;

    EditorPanels(engine::UISystem& ui, LevelEditor& editor, const EditorKeymap& keymap);
    ~EditorPanels();
    EditorPanels(const EditorPanels&) = delete;
    EditorPanels& operator=(const EditorPanels&) = delete;

    void Refresh();
    // The part of the screen the panels leave free for the board (pixels, lower-left origin).
    engine::Rect2D ViewArea() const;

    // The texts as shown, for checks.
    const std::string& TitleText() const { return title->text(); }
    const std::string& CellText() const { return cell->text(); }
    const std::string& LevelText() const { return level->text(); }
    const std::string& VerdictHeadline() const { return headline->text(); }
    const std::string& VerdictDetails() const { return details->text(); }
    const std::string& ConsoleText() const { return console->text(); }
    bool HelpVisible() const { return help->activeSelf(); }
    // The phone preview's gameplay interface, laid out on the phone's own screen.
    const engine::Canvas& PhoneCanvas() const { return phoneCanvas; }
    const GameplayPanel& PhoneGameplay() const { return phoneGameplay; }
    std::size_t CarChips() const { return chips.size(); }
    // The brush palette's names, 1 … 9 then 0.
    std::vector<std::string> PaletteNames() const;

private:
    engine::Text& TextAt(engine::UIElement& parent, const std::string& name, float top,
                         float height, float size, engine::Color color);
    void BuildPalette(engine::UIElement& parent, float top);
    void BuildHelp(const EditorKeymap& keymap);
    void BuildPhoneFrame(engine::UIElement& root, float phoneHalf);
    void BuildPhoneGameplay();
    void RefreshPhone();
    void LayOutTitleBeside(bool phoneShown);
    void RefreshTitle();
    void RefreshCell();
    void RefreshLevel();
    void RefreshVerdict();
    void RefreshCars();
    void RefreshConsole();

    LevelEditor* editor;
    engine::UISystem* ui;
    engine::Canvas canvas;
    // Under the panels, so a narrow window's panels still cover what lies behind them.
    engine::Canvas phoneCanvas;
    GameplayPanel phoneGameplay;
    engine::Text* title = nullptr;
    engine::Text* cell = nullptr;
    engine::Text* level = nullptr;
    engine::Text* headline = nullptr;
    engine::Text* details = nullptr;
    engine::Text* console = nullptr;
    engine::UIElement* help = nullptr;
    engine::UIElement* topBar = nullptr;
    engine::UIElement* leftPanel = nullptr;
    engine::UIElement* rightPanel = nullptr;
    engine::UIElement* bottomPanel = nullptr;
    engine::UIElement* carRow = nullptr;
    engine::UIElement* phoneFrame = nullptr;
    engine::Text* phoneVerdict = nullptr;
    std::vector<engine::Image*> phoneSides;
    std::vector<engine::Image*> swatchFrames;
    std::vector<engine::Text*> paletteNames;
    std::vector<engine::Image*> chips;
    std::vector<engine::Image*> chipFrames;
    std::vector<ColorName> chipColors;
};
