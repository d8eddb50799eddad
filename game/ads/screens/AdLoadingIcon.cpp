/*
 * Polls the ad manager for a loaded rewarded video and shows the answer through a button's alpha,
 * two alternative faces and a turning icon. SetUp stores the elements, and OnEnable starts the
 * repeating timer that runs SetImageIcon. That method sets the spinning flag, which LateUpdate
 * reads each frame to turn the icon. OnDisable stops both the timer and the turning.
 */
#include "game/ads/screens/AdLoadingIcon.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"

void AdLoadingIcon::SetUp(engine::Image* button, engine::UIElement& icon,
                          engine::UIElement& loadingFace, engine::UIElement& loadedFace,
                          std::vector<engine::UIElement*> enabledObjects) {
    adBtn = button;
    loadingIcon = &loadingFace;
    loadedIcon = &loadedFace;
    eoe.clear();
    for (engine::UIElement* shown : enabledObjects) {
        eoe.emplace_back(shown);
    }
    sr = &icon;
    // OnEnable may have run before the elements were known, so it is repeated here to show the new
    // objects. It cancels the running timer first, so a second SetUp doesn't leave two polling.
    if (isActiveAndEnabled()) {
        OnEnable();
    }
}

void AdLoadingIcon::OnEnable() {
    isEnabled = true;
    ShowObjects(true);
    check.Cancel();
    check = InvokeRepeating(
        FirstCheckSeconds, CheckSeconds, [this] { SetImageIcon(); }, engine::TimeKind::Real);
}

void AdLoadingIcon::OnDisable() {
    isEnabled = false;
    check.Cancel();
    ShowObjects(false);
}

void AdLoadingIcon::SetImageIcon() {
    const AdManager* ads = AdManager::Existing();
    if (ads == nullptr) {
        // Without an ad manager the faces and the spinning flag keep their last state.
        SetButtonAlpha(DimmedAlpha);
        return;
    }
    const bool ready = ads->IsVideoLoaded();
    if (engine::UIElement* face = loadingIcon.get()) {
        face->SetActive(!ready);
    }
    if (engine::UIElement* face = loadedIcon.get()) {
        face->SetActive(ready);
    }
    SetButtonAlpha(ready ? 1.0f : DimmedAlpha);
    spinning = !ready;
    if (ready) {
        // The ring can stop at any angle, so the icon is set upright for the steady face.
        SetAngle(0.0f);
    }
}

void AdLoadingIcon::LateUpdate() {
    if (spinning && rotate && isEnabled) {
        // Wrapping keeps the angle below a full turn: 355 degrees plus 0.04 s at 250 a second is
        // 365, stored as 5.
        SetAngle(std::fmod(angle + speed * engine::Time::unscaledDeltaTime(), 360.0f));
    }
}

bool AdLoadingIcon::IsReadyShown() const {
    const engine::UIElement* face = loadedIcon.get();
    return face && face->activeSelf();
}

// Only the alpha: the button keeps its own colour, as a white tint leaves a picture's.
void AdLoadingIcon::SetButtonAlpha(float alpha) {
    if (engine::Image* button = adBtn.get()) {
        button->SetAlpha(alpha);
    }
}

void AdLoadingIcon::ShowObjects(bool shown) {
    for (const auto& object : eoe) {
        if (engine::UIElement* element = object.get()) {
            element->SetActive(shown);
        }
    }
}

void AdLoadingIcon::SetAngle(float degrees) {
    angle = degrees;
    if (engine::UIElement* icon = sr.get()) {
        icon->SetLocalEulerAngles({0.0f, 0.0f, -degrees});
    }
}
