/*
 * Builds a hidden prompt once and afterwards only switches its root element on and off. Open and
 * Close keep three things in step: the open flag, the panel's visibility and the entry on the back
 * stack. Both buttons and the back key end in Close, and Yes then tells the runtime to quit. The
 * callbacks capture this but are tied to the owner's life, so the prompt must last as long as that
 * owner does.
 */
#include "game/ui/QuitPrompt.h"

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

namespace {

constexpr engine::Vector2 BoxSize{860.0f, 560.0f};
constexpr engine::Vector2 ButtonSize{330.0f, 170.0f};

void PlayClick() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiGenericButtonClick);
    }
}

engine::Text& MakeLabel(engine::UIElement& parent, const char* name, const char* text,
                        engine::Vector2 position, engine::Vector2 size, float fontSize,
                        engine::Color color) {
    auto& label = parent.CreateChild<engine::Text>(name);
    label.SetAnchoredPosition(position);
    label.SetSizeDelta(size);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetText(text);
    // A label ignores taps, so a press on the text reaches the button image under it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& MakeButton(engine::UIElement& parent, const char* name, const char* text, float x,
                           engine::Color color) {
    auto& image = parent.CreateChild<engine::Image>(name);
    image.SetAnchoredPosition({x, -130.0f});
    image.SetSizeDelta(ButtonSize);
    image.SetColor(color);
    image.SetCornerRadius(ButtonSize.y * 0.25f);
    MakeLabel(image, "Label", text, {0.0f, 0.0f}, ButtonSize, 64.0f, engine::Color(1, 1, 1));
    return image.AddButton();
}

}  // namespace

QuitPrompt::QuitPrompt(BackStack& backStack, engine::LifeWatch owner)
    : backStack(backStack), owner(std::move(owner)) {}

void QuitPrompt::Build(engine::UIElement& parent) {
    auto& dim = parent.CreateChild<engine::Image>("QuitPrompt");
    // Opposite corner anchors with a zero size delta stretch the dim over the whole parent.
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
    panel = &dim;

    auto& box = dim.CreateChild<engine::Image>("Box");
    box.SetSizeDelta(BoxSize);
    box.SetColor(engine::Color(0.99f, 0.96f, 0.9f));
    box.SetCornerRadius(60.0f);
    MakeLabel(box, "Title", "Quit the game?", {0.0f, 120.0f}, {BoxSize.x - 80.0f, 140.0f}, 72.0f,
              engine::Color(0.25f, 0.22f, 0.2f));
    // Centres at -190 and 190 with a width of 330 leave a gap of 50 between the buttons, and their
    // outer edges at 355 stay inside the box's half width of 430.
    MakeButton(box, "No", "No", -190.0f, engine::Color(0.98f, 0.62f, 0.23f))
        .OnClick.Subscribe(owner, [this] { OnNo(); });
    MakeButton(box, "Yes", "Yes", 190.0f, engine::Color(0.36f, 0.78f, 0.35f))
        .OnClick.Subscribe(owner, [this] { OnYes(); });
    Show(false);
}

void QuitPrompt::Show(bool visible) {
    if (panel) {
        panel->SetActive(visible);
    }
}

void QuitPrompt::Open() {
    // A second push would overwrite entry and lose the id needed to remove the first one.
    if (open) {
        return;
    }
    open = true;
    Show(true);
    entry = backStack.Push(owner, [this] {
        // Cleared first, so Close passes 0 to Remove and not the id of the entry that is running
        // now.
        entry = 0;
        Close();
    });
}

void QuitPrompt::Close() {
    if (!open) {
        return;
    }
    // Cleared before the other steps, so a nested Close returns at once.
    open = false;
    Show(false);
    backStack.Remove(entry);
    entry = 0;
}

void QuitPrompt::OnYes() {
    PlayClick();
    // The prompt is closed and off the back stack before the runtime hears of the quit.
    Close();
    engine::Runtime::Current().NotifyQuit();
}

void QuitPrompt::OnNo() {
    PlayClick();
    Close();
}
