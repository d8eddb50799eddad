#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/platform/ToastService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Shows the device's toasts over every other screen, as a phone does: a dark rounded label
// near the bottom that fades in and out and lets taps through. It holds the toast service the
// game's toasts go to; put it on a persistent object so a toast outlives a scene reload. Toast
// time runs on real time.
class ToastOverlay : public engine::Behaviour {
public:
    static constexpr int SortOrder = 30000;
    static constexpr float FadeSeconds = 0.15f;
    static constexpr float FontSize = 40.0f;
    static constexpr float MaxTextWidth = 860.0f;
    static constexpr float BottomMargin = 230.0f;

    // The enabled overlay, or null.
    static ToastOverlay* Current();

    engine::ToastService& toasts() { return service; }
    // Null without an interface to draw in.
    const engine::Image* GetPanel() const { return panel; }
    const engine::Text* GetLabel() const { return label; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void Present(const engine::ToastService::Toast& toast);

    static inline ToastOverlay* current = nullptr;

    engine::ToastService service;
    std::unique_ptr<engine::Canvas> canvas;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
};
