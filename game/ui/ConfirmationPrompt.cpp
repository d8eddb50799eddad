/*
 * Shows a yes/no dialog and runs one of two stored actions. Prompt stores the actions and texts,
 * shows the panel and connects the buttons; OnConfirm or OnDecline then hides it, drops both
 * actions and runs the chosen one. Show also keeps the back stack in step, so the back key leads
 * to OnDecline while the dialog is open. Build has to come before Prompt, as it supplies the
 * elements and the stack.
 */
#include "game/ui/ConfirmationPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/ui/IconPainter.h"

ConfirmationPrompt* ConfirmationPrompt::instance = nullptr;

namespace {
constexpr engine::Vector2 BoxSize{900.0f, 760.0f};
constexpr engine::Vector2 ButtonSize{340.0f, 170.0f};

engine::UIElement& MakeChoice(engine::UIElement& box, const char* name, const char* text, float x,
                              engine::Color color) {
    auto& image =
        IconPainter::Box(box, name, {x, -230.0f}, ButtonSize, ButtonSize.y * 0.25f, color);
    image.SetRaycastTarget(true);
    IconPainter::Label(image, "Label", text, {0.0f, 0.0f}, ButtonSize, 64.0f,
                       engine::Color::White());
    image.AddButton();
    return image;
}
}  // namespace

void ConfirmationPrompt::Awake() {
    // The first prompt to wake keeps the role; a later one destroys its own game object and leaves
    // instance alone.
    if (instance != nullptr && instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ConfirmationPrompt::OnDestroy() {
    // A rejected duplicate is destroyed too, and it must not clear the pointer to the prompt that
    // is in use.
    if (instance == this) {
        instance = nullptr;
    }
    if (engine::UIElement* element = panel.get()) {
        element->Destroy();
    }
}

void ConfirmationPrompt::Build(engine::UIElement& parent, BackStack& backStack) {
    back = &backStack;
    auto& dim = parent.CreateChild<engine::Image>("ConfirmationPrompt");
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    panel = &dim;
    auto& box = IconPainter::Box(dim, "Box", {0.0f, 0.0f}, BoxSize, 60.0f,
                                 engine::Color(0.99f, 0.96f, 0.9f));
    box.SetRaycastTarget(true);
    titleText = IconPainter::Label(box, "Title", "", {0.0f, 250.0f}, {BoxSize.x - 80.0f, 120.0f},
                                   72.0f, IconPainter::Ink);
    messageText = IconPainter::Label(box, "Message", "", {0.0f, 40.0f},
                                     {BoxSize.x - 100.0f, 260.0f}, 48.0f, IconPainter::Ink);
    messageText->SetWordWrap(true);
    // At x = -200 and 200 with a width of 340, the buttons' inner edges lie at -30 and 30, so 60
    // units separate them.
    declineButton = &MakeChoice(box, "Decline", "No", -200.0f, engine::Color(0.98f, 0.62f, 0.23f));
    confirmButton = &MakeChoice(box, "Confirm", "Yes", 200.0f, engine::Color(0.36f, 0.78f, 0.35f));
    Show(false);
}

void ConfirmationPrompt::Prompt(int val, std::function<void(int)> confirm,
                                std::function<void()> decline, std::string title,
                                std::string message) {
    // val is copied into the closure, so the action gets the number given here even if the
    // caller's variable changes before the answer.
    Prompt([confirm = std::move(confirm), val] { confirm(val); }, std::move(decline),
           std::move(title), std::move(message));
}

void ConfirmationPrompt::Prompt(std::function<void()> confirm, std::function<void()> decline,
                                std::string title, std::string message) {
    // Calling Prompt while a dialog is open replaces it: the earlier pair of actions is dropped
    // and neither of them runs.
    RemoveListeners();
    if (titleText) {
        titleText->SetText(std::move(title));
    }
    if (messageText) {
        messageText->SetText(std::move(message));
    }
    confirmAction = std::move(confirm);
    declineAction = std::move(decline);
    Show(true);
    if (engine::UIElement* button = confirmButton.get()) {
        confirmConnection = button->button()->OnClick.Subscribe(Watch(), [this] { OnConfirm(); });
    }
    if (engine::UIElement* button = declineButton.get()) {
        declineConnection = button->button()->OnClick.Subscribe(Watch(), [this] { OnDecline(); });
    }
}

// The listeners go before the action runs: an action that opens the next prompt must keep the
// next prompt's listeners.
void ConfirmationPrompt::OnConfirm() {
    // An answer empties the stored action, so a second call for the same prompt ends here.
    if (!confirmAction) {
        return;
    }
    Show(false);
    // Moved into a local because RemoveListeners clears the member, and because the action may
    // call Prompt, which stores a new one there.
    auto action = std::move(confirmAction);
    RemoveListeners();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    action();
}

void ConfirmationPrompt::OnDecline() {
    if (!declineAction) {
        return;
    }
    Show(false);
    auto action = std::move(declineAction);
    RemoveListeners();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    action();
}

void ConfirmationPrompt::RemoveListeners() {
    confirmConnection.Disconnect();
    declineConnection.Disconnect();
    confirmAction = nullptr;
    declineAction = nullptr;
}

void ConfirmationPrompt::Disable() {
    // This only hides the dialog. Neither action runs, and both stay stored until the next Prompt
    // replaces them.
    Show(false);
}

void ConfirmationPrompt::Show(bool visible) {
    shown = visible;
    if (engine::UIElement* element = panel.get()) {
        element->SetActive(visible);
    }
    if (!back) {
        return;
    }
    // A dialog that is already open keeps its entry when Prompt is called again. The entry calls
    // OnDecline, which reads declineAction at that moment, so it serves the new prompt as well.
    if (visible && !back->IsOpen(backEntry)) {
        backEntry = back->Push(Watch(), [this] {
            // Zero stands for no entry. It is set before OnDecline, whose Show(false) would
            // otherwise ask the stack to remove the entry now being handled.
            backEntry = 0;
            OnDecline();
        });
    } else if (!visible) {
        back->Remove(backEntry);
        backEntry = 0;
    }
}

std::string ConfirmationPrompt::GetTitle() const {
    return titleText ? titleText->text() : std::string();
}

std::string ConfirmationPrompt::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}
