#pragma once

#include "engine/core/LifeToken.h"
#include "game/ui/BackStack.h"

namespace engine {
class UIElement;
}

// The small "Quit the game?" prompt with No and Yes, over a dimmed screen that takes every tap
// while it shows. Open, it is on the back stack, so the back key closes it as No does; Yes ends
// the game the way the platform's own quit does.
class QuitPrompt {
public:
    QuitPrompt(BackStack& backStack, engine::LifeWatch owner);

    // Makes the prompt's elements, hidden, as the last (topmost) children of parent. Without
    // them (no interface) the prompt still keeps its state.
    void Build(engine::UIElement& parent);

    void Open();
    void Close();
    bool IsOpen() const { return open; }

    // Bound to the buttons.
    void OnYes();
    void OnNo();

private:
    void Show(bool visible);

    BackStack& backStack;
    engine::LifeWatch owner;
    engine::UIElement* panel = nullptr;
    BackStack::EntryId entry = 0;
    bool open = false;
};
