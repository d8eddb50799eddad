/*
 * Shows toasts in one reused panel that is decided afresh each frame. LateUpdate advances the
 * service, hides the panel and asks the service to draw; the drawer set in Awake leads back to
 * Present, which sizes, fills and shows the panel. A frame in which no toast is presented
 * therefore leaves it hidden.
 */
#include "game/ui/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr float HorizontalPadding = 48.0f;
constexpr float VerticalPadding = 28.0f;
constexpr float LineHeight = 1.25f;
// A typical letter of the interface font is a little over half as wide as the font is tall.
constexpr float AverageCharacterWidth = 0.55f;
const engine::Color PanelColor{0.13f, 0.13f, 0.13f, 0.88f};

}  // namespace

ToastOverlay* ToastOverlay::Current() {
    return current != nullptr && !current->IsDestroyed() ? current : nullptr;
}

void ToastOverlay::Awake() {
    service.SetDrawer([this](const engine::ToastService::Toast& toast) { Present(toast); });
    // Without an interface the drawer is still set and the service still advances; Present just
    // returns.
    if (engine::UISystem::Exists()) {
        Build();
    } else {
        engine::Log::Warning("ToastOverlay: no interface to draw toasts in");
    }
}

void ToastOverlay::Build() {
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), "Toasts", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    panel = &canvas->root().CreateChild<engine::Image>("Toast");
    // Anchors and pivot share the bottom centre, so extra lines grow the panel upwards from a
    // fixed lower edge.
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panel->SetPivot({0.5f, 0.0f});
    panel->SetAnchoredPosition({0.0f, BottomMargin});
    panel->SetColor(PanelColor);
    panel->SetRaycastTarget(false);
    panel->SetActive(false);
    label = &panel->CreateChild<engine::Text>("Message");
    label->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors the size is relative to the panel: the negative values inset the text
    // by 48 at each side and 28 above and below.
    label->SetSizeDelta({-2.0f * HorizontalPadding, -2.0f * VerticalPadding});
    label->SetFontSize(FontSize);
    label->SetWordWrap(true);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    label->SetRaycastTarget(false);
}

void ToastOverlay::OnEnable() {
    current = this;
}

void ToastOverlay::OnDisable() {
    // Another overlay may have been enabled since; its registration must survive this one being
    // disabled.
    if (current == this) {
        current = nullptr;
    }
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void ToastOverlay::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

void ToastOverlay::LateUpdate() {
    service.Update(engine::Time::unscaledDeltaTime());
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    service.Draw();
}

void ToastOverlay::Present(const engine::ToastService::Toast& toast) {
    if (panel == nullptr) {
        return;
    }
    // Counts decoded characters, not bytes, so accented letters do not widen the panel.
    const auto characters = static_cast<float>(engine::Utf8::Decode(toast.text).size());
    const float textWidth = characters * FontSize * AverageCharacterWidth;
    // An estimate: 50 characters give 50 × 40 × 0.55 = 1100, hence 2 lines and a panel of 956 by
    // 156. Empty text still gets one line.
    const float lines = std::max(1.0f, std::ceil(textWidth / MaxTextWidth));
    panel->SetSizeDelta({std::min(textWidth, MaxTextWidth) + 2.0f * HorizontalPadding,
                         lines * FontSize * LineHeight + 2.0f * VerticalPadding});
    panel->SetCornerRadius(FontSize);
    label->SetText(toast.text);

    // The nearer end of the toast's life sets the fade: 0.075 seconds after the start or before
    // the end gives 0.5. A toast shorter than 0.3 seconds never becomes fully opaque.
    const auto fade = static_cast<float>(
        std::min({1.0, toast.shownSeconds / FadeSeconds, toast.remainingSeconds / FadeSeconds}));
    const float opacity = std::clamp(fade, 0.0f, 1.0f);
    panel->SetAlpha(PanelColor.a * opacity);
    label->SetAlpha(opacity);
    panel->SetActive(true);
}
