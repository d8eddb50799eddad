#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerHandle.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// Sits on a button that offers a rewarded ad: while no rewarded ad is ready the button is dimmed
// and its icon is a spinning ring, once one is the button is at full colour with a steady play
// icon. It asks the ad manager shortly after it is enabled and then every 2.5 s; the ring turns
// on real time, so it spins on while the game is paused.
class AdLoadingIcon : public engine::Behaviour {
public:
    static constexpr float FirstCheckSeconds = 0.01f;
    static constexpr float CheckSeconds = 2.5f;
    static constexpr float DimmedAlpha = 0.75f;

    // Degrees a second.
    float speed = 250.0f;
    bool rotate = true;

    // Scene set-up: the button's image (may be null), the icon that turns, its two faces, and the
    // objects shown only while the icon is enabled.
    void SetUp(engine::Image* adBtn, engine::UIElement& icon, engine::UIElement& loadingFace,
               engine::UIElement& loadedFace, std::vector<engine::UIElement*> eoe = {});

    void SetImageIcon();

    bool IsSpinning() const { return spinning; }
    bool IsReadyShown() const;
    float GetAngle() const { return angle; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetButtonAlpha(float alpha);
    void ShowObjects(bool shown);
    void SetAngle(float degrees);

    engine::Ref<engine::Image> adBtn;
    engine::Ref<engine::UIElement> sr;
    engine::Ref<engine::UIElement> loadingIcon;
    engine::Ref<engine::UIElement> loadedIcon;
    std::vector<engine::Ref<engine::UIElement>> eoe;
    engine::TimerHandle check;
    bool isEnabled = false;
    bool spinning = false;
    float angle = 0.0f;
};
