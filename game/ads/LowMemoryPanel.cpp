/*
 * Builds a modal warning once, in Awake, and keeps it hidden until Show is called. Continue takes
 * it down through Hide, while Quit goes to the ad manager's QuitApp. The shown flag is kept
 * separately from the drawn panel, so IsShown still answers when there was no interface to build
 * in.
 */
#include "game/ads/LowMemoryPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"

namespace {

engine::Text& Label(engine::UIElement& parent, const char* name, const char* text,
                    engine::Vector2 position, engine::Vector2 size, float fontSize,
                    engine::Color color) {
    auto& label = parent.CreateChild<engine::Text>(name);
    label.SetAnchoredPosition(position);
    label.SetSizeDelta(size);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetWordWrap(true);
    label.SetText(text);
    // Text takes no taps, so a press on a button's label reaches the button image beneath it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& MakeButton(engine::UIElement& parent, const char* name, const char* text, float x,
                           engine::Color color) {
    const engine::Vector2 size{340.0f, 150.0f};
    auto& image = parent.CreateChild<engine::Image>(name);
    image.SetAnchoredPosition({x, -200.0f});
    image.SetSizeDelta(size);
    image.SetColor(color);
    // Corners follow the height: 150 gives a radius of 45.
    image.SetCornerRadius(size.y * 0.3f);
    Label(image, "Label", text, {0.0f, 0.0f}, size, 56.0f, engine::Color::White());
    return image.AddButton();
}

}  // namespace

void LowMemoryPanel::Awake() {
    if (!engine::UISystem::Exists()) {
        return;
    }
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "LowMemory", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    auto& dim = canvas->root().CreateChild<engine::Image>("LowMemoryPanel");
    // Anchored to opposite corners with no extra size, the dim layer covers the whole canvas at
    // any aspect ratio.
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto& box = dim.CreateChild<engine::Image>("Box");
    box.SetSizeDelta({900.0f, 700.0f});
    box.SetColor(engine::Color(0.99f, 0.96f, 0.9f));
    box.SetCornerRadius(50.0f);
    const engine::Color ink(0.25f, 0.22f, 0.2f);
    Label(box, "Title", "Low memory", {0.0f, 230.0f}, {800.0f, 110.0f}, 66.0f, ink);
    Label(box, "Body", "Your device is running low on memory. Close other apps, or quit the game.",
          {0.0f, 40.0f}, {780.0f, 220.0f}, 42.0f, ink);
    MakeButton(box, "Continue", "Continue", -200.0f, engine::Color(0.36f, 0.78f, 0.35f))
        .OnClick.Subscribe(Watch(), [this] { OnContinue(); });
    MakeButton(box, "Quit", "Quit", 200.0f, engine::Color(0.85f, 0.3f, 0.28f))
        .OnClick.Subscribe(Watch(), [this] { OnQuit(); });
    // The box and its buttons are children of the dim layer, so switching this one element shows
    // or hides the whole dialog.
    dim.SetActive(false);
    panel = &dim;
}

void LowMemoryPanel::Show() {
    shown = true;
    if (panel) {
        panel->SetActive(true);
    }
}

void LowMemoryPanel::Hide() {
    shown = false;
    if (panel) {
        panel->SetActive(false);
    }
}

void LowMemoryPanel::OnQuit() {
    // Without an ad manager the press does nothing, and the panel is not hidden here in either
    // case.
    if (AdManager* manager = AdManager::Existing()) {
        manager->QuitApp();
    }
}
