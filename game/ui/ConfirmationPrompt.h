#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/ui/BackStack.h"

// A yes/no dialog with a title and a message over a dimmed screen. There is one per scene; each
// prompt's two actions live until the first choice, and the back key declines.
class ConfirmationPrompt : public engine::Behaviour {
public:
    static ConfirmationPrompt* Instance() { return instance; }

    // Makes the dialog's elements, hidden, as the last children of parent; the back key's stack
    // is where an open dialog registers its decline.
    void Build(engine::UIElement& parent, BackStack& backStack);

    void Prompt(int val, std::function<void(int)> confirm, std::function<void()> decline,
                std::string title, std::string message);
    void Prompt(std::function<void()> confirm, std::function<void()> decline, std::string title,
                std::string message);
    void Disable();
    bool IsShown() const { return shown; }
    std::string GetTitle() const;
    std::string GetMessage() const;

    // Bound to the buttons while a prompt waits for its answer.
    void OnConfirm();
    void OnDecline();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool visible);
    void RemoveListeners();

    static ConfirmationPrompt* instance;

    // The elements go with their canvas, which may end before this object.
    engine::Ref<engine::UIElement> panel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::UIElement> confirmButton;
    engine::Ref<engine::UIElement> declineButton;
    BackStack* back = nullptr;
    BackStack::EntryId backEntry = 0;
    bool shown = false;
    std::function<void()> confirmAction;
    std::function<void()> declineAction;
    engine::ScopedConnection confirmConnection;
    engine::ScopedConnection declineConnection;
};
