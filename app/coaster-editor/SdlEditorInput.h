#pragma once

#include <SDL.h>

#include <functional>

#include "engine/math/Vector.h"
#include "game/authoring/EditorKeymap.h"

namespace engine {
class InputSystem;
class UISystem;
}  // namespace engine

class LevelEditor;

// Turns SDL's events into the editor's input once a frame: the mouse over the board into the
// board tool's pointer (and the gestures the editor adds: Alt + left paints, Alt + right erases,
// Shift + right turns a spawner), keys into commands through the keymap, clicks on the panels
// into button presses. Modifier keys are followed from their own events, so scripted key
// presses count like real ones.
class SdlEditorInput {
public:
    SdlEditorInput(LevelEditor& editor, const EditorKeymap& keymap, engine::InputSystem& input,
                   engine::UISystem& ui, std::function<void()> onResize);

    // Window points and drawable pixels, for turning mouse positions into screen pixels.
    void SetScreen(engine::Vector2 windowSize, engine::Vector2 drawableSize);
    // Drains SDL's queue and hands everything on; the input stage of a frame.
    void Pump();

private:
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandleButton(const SDL_MouseButtonEvent& button);
    engine::Vector2 ToScreen(int x, int y) const;
    // The board cell under the pointer, if it is over the level.
    bool CellUnderPointer(int& row, int& col) const;

    LevelEditor& editor;
    const EditorKeymap& keymap;
    engine::InputSystem& input;
    engine::UISystem& ui;
    std::function<void()> onResize;
    engine::Vector2 window{1.0f};
    engine::Vector2 drawable{1.0f};
    bool leftControl = false;
    bool rightControl = false;
    bool leftShift = false;
    bool rightShift = false;
    bool leftAlt = false;
    bool rightAlt = false;
};
