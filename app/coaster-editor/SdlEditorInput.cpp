/*
 * Routes SDL events three ways: keys become modifier flags or keymap commands, mouse buttons
 * become pointer presses or cell commands, and window, mouse and unlisted events also go to the
 * engine's input system. Pump drives it and passes each event through Handle in queue order. That
 * order matters, because a click is judged by the modifier flags left by the key events before it.
 * SetScreen has to be given new sizes when the window changes, since mouse positions are scaled by
 * the stored ones.
 */
#include "SdlEditorInput.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "game/authoring/LevelEditor.h"

SdlEditorInput::SdlEditorInput(LevelEditor& editor, const EditorKeymap& keymap,
                               engine::InputSystem& input, engine::UISystem& ui,
                               std::function<void()> onResize)
    : editor(editor), keymap(keymap), input(input), ui(ui), onResize(std::move(onResize)) {}

void SdlEditorInput::SetScreen(engine::Vector2 windowSize, engine::Vector2 drawableSize) {
    window = windowSize;
    drawable = drawableSize;
}

// SDL counts y down from the top of the window, while the result counts up from the bottom of the
// drawable. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A
// window size of zero falls back to a scale of 1 instead of dividing by zero.
engine::Vector2 SdlEditorInput::ToScreen(int x, int y) const {
    const float sx = window.x > 0.0f ? drawable.x / window.x : 1.0f;
    const float sy = window.y > 0.0f ? drawable.y / window.y : 1.0f;
    return {static_cast<float>(x) * sx, drawable.y - static_cast<float>(y) * sy};
}

void SdlEditorInput::Pump() {
    // Cleared before the queue is drained, so a press set by HandleButton stays readable until the
    // next Pump.
    editor.Pointer().ClearPresses();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    input.Update();
}

void SdlEditorInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            editor.Execute({EditorCommand::Quit});
            break;
        case SDL_WINDOWEVENT:
            input.HandleSdlEvent(event);
            // Forgets the held modifiers, so that one released while another window has the focus
            // does not stay marked as down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                leftControl = rightControl = leftShift = rightShift = leftAlt = rightAlt = false;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                onResize();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            editor.Pointer().position = ToScreen(event.motion.x, event.motion.y);
            input.HandleSdlEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Taken from the click itself, because HandleButton tests this position against the
            // panels and no motion event need have come first.
            editor.Pointer().position = ToScreen(event.button.x, event.button.y);
            input.HandleSdlEvent(event);
            HandleButton(event.button);
            break;
        default:
            input.HandleSdlEvent(event);
            break;
    }
}

// Modifier keys return early and never reach the keymap on their own. Other keys act on the way
// down only, and a held key repeats its command because repeated key-downs are not filtered out.
void SdlEditorInput::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    switch (key.keysym.sym) {
        case SDLK_LCTRL:
            leftControl = down;
            return;
        case SDLK_RCTRL:
            rightControl = down;
            return;
        case SDLK_LSHIFT:
            leftShift = down;
            return;
        case SDLK_RSHIFT:
            rightShift = down;
            return;
        case SDLK_LALT:
            leftAlt = down;
            return;
        case SDLK_RALT:
            rightAlt = down;
            return;
        default:
            break;
    }
    if (!down) {
        return;
    }
    const KeyChord chord{static_cast<std::int32_t>(key.keysym.sym), leftControl || rightControl,
                         leftShift || rightShift, leftAlt || rightAlt};
    if (std::optional<EditorAction> action = keymap.Find(chord)) {
        editor.Execute(*action);
    }
}

// Having no tool or no grid counts as off the board. Use row and col only when the result is true.
bool SdlEditorInput::CellUnderPointer(int& row, int& col) const {
    const GridTest* tool = editor.Tool();
    const Grid* grid = tool ? tool->GetGrid() : nullptr;
    if (!grid) {
        return false;
    }
    grid->GetXY(tool->GetClickPointInWorld(), row, col);
    return grid->GetNode(row, col) != nullptr;
}

void SdlEditorInput::HandleButton(const SDL_MouseButtonEvent& button) {
    AuthoringPointer& pointer = editor.Pointer();
    // A click on a panel ends here without moving the cursor or pressing on the board; Handle has
    // already given it to the input system.
    if (ui.IsPointerOverUI(pointer.position)) {
        return;
    }
    pointer.leftControl = leftControl;
    pointer.leftShift = leftShift;
    const bool alt = leftAlt || rightAlt;
    int row = 0;
    int col = 0;
    const bool onBoard = CellUnderPointer(row, col);
    // The cursor moves before the button is looked at, so a click with any button on a cell moves
    // it.
    if (onBoard) {
        editor.SetCursor(row, col);
    }
    switch (button.button) {
        case SDL_BUTTON_LEFT:
            // Alt claims the click even off the board, where it does nothing rather than turning
            // into a plain press.
            if (alt) {
                if (onBoard) {
                    editor.ExecuteAt({EditorCommand::PaintColor, static_cast<int>(editor.Brush())},
                                     row, col);
                }
            } else {
                pointer.leftPressed = true;
            }
            break;
        case SDL_BUTTON_RIGHT:
            if (alt) {
                if (onBoard) {
                    editor.ExecuteAt({EditorCommand::Erase}, row, col);
                }
            } else if ((leftShift || rightShift) && !leftControl && !rightControl) {
                if (onBoard) {
                    editor.ExecuteAt({EditorCommand::RotateSpawner}, row, col);
                }
            } else {
                pointer.rightPressed = true;
            }
            break;
        case SDL_BUTTON_X1:
            pointer.fourthPressed = true;
            break;
        default:
            break;
    }
}
