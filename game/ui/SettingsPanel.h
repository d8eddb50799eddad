#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/platform/UrlOpener.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BackStack.h"
#include "game/ui/behaviours/SettingsButtonScript.h"

namespace engine {
class AlphaGroup;
class Transform;
class UIElement;
}  // namespace engine

// The settings panel of the main menu: the sound, vibration and colour-blind markers switches and
// the privacy-policy
// button on a box that drops in from the top while the cog turns. Opening and closing are
// choreographed in steps; a press of the cog (or the back key) while a step runs is ignored.
// Open, the panel is on the back stack.
class SettingsPanel {
public:
    static constexpr float StepSeconds = 0.8f;
    static constexpr float VibrationOpenDelay = 0.15f;
    static constexpr float MarkersOpenDelay = 0.3f;
    static constexpr float MarkersCloseDelay = 0.15f;
    static constexpr float PolicyOpenDelay = 0.45f;
    static constexpr float VibrationCloseDelay = 0.3f;
    static constexpr float SoundCloseDelay = 0.45f;
    static constexpr engine::Vector3 settingButtonsScaleValue{1.2f, 1.2f, 1.2f};
    static constexpr engine::Vector3 settingsCogRotation{0.0f, 0.0f, 135.0f};
    // Raised with the address each time the policy button hands it to the platform.
    static engine::Event<std::string> OnPrivacyPolicyOpened;

    SettingsPanel(BackStack& backStack, engine::LifeWatch owner);

    // Makes the panel, hidden, as the last child of parent, and the switches' game objects
    // under switchOwner.
    void Build(engine::UIElement& parent, engine::Transform& switchOwner);
    // The cog that turns while the panel opens.
    void SetCog(engine::UIElement& cog) { settingsCog = &cog; }
    void SetUrlOpener(engine::UrlOpener opener) { urlOpener = std::move(opener); }
    // The address from the game's settings; until it is set the button opens nothing.
    void SetPrivacyPolicyUrl(std::string url) { privacyPolicyUrl = std::move(url); }
    const std::string& GetPrivacyPolicyUrl() const { return privacyPolicyUrl; }

    // Opens a closed panel, closes an open one; nothing while a step runs.
    void Toggle();
    void OnPrivacyPolicyButton();
    // The start-up sync of the switches.
    void SetSoundFlag(bool value);
    void SetHapticsFlag(bool value);
    void SetMarkersFlag(bool value);

    bool IsOpen() const { return settingsFlipFlop; }
    bool IsTransitionRunning() const { return settingsTransitionTween.IsActive(); }
    bool IsShown() const;
    SettingsButtonScript* GetSoundSwitch() const { return soundButtonScript.get(); }
    SettingsButtonScript* GetHapticsSwitch() const { return hapticsButtonScript.get(); }
    SettingsButtonScript* GetMarkersSwitch() const { return markersButtonScript.get(); }
    engine::UIElement* GetContainer() const { return settingsContainerPanel; }
    engine::UIElement* GetSoundRow() const { return soundButtonRectTransform; }
    engine::UIElement* GetHapticsRow() const { return hapticsButtonRectTransform; }
    engine::UIElement* GetMarkersRow() const { return markersButtonRectTransform; }
    engine::UIElement* GetPolicyButton() const { return securityPolicyRectTransform; }
    float GetPolicyOpacity() const;
    float GetCogAngle() const { return cogAngle; }

private:
    engine::UIElement& BuildRow(engine::UIElement& box, const char* label, float y);
    SettingsButtonScript& BuildSwitch(engine::UIElement& row, const char* name,
                                      SettingsButtonType type, engine::Transform& switchOwner);
    void Open();
    void Close();
    void OnContainerArrivedOpen();
    void OnSoundArrivedClosed();
    void OnBack();
    void SetCogAngle(float degrees);

    BackStack& backStack;
    engine::LifeWatch owner;
    engine::UrlOpener urlOpener;
    std::string privacyPolicyUrl;
    engine::UIElement* settingsMainPanel = nullptr;
    engine::UIElement* settingsContainerPanel = nullptr;
    engine::UIElement* settingsCog = nullptr;
    engine::UIElement* soundButtonRectTransform = nullptr;
    engine::UIElement* hapticsButtonRectTransform = nullptr;
    engine::UIElement* markersButtonRectTransform = nullptr;
    engine::UIElement* securityPolicyRectTransform = nullptr;
    engine::AlphaGroup* securityPolicyCanvasGroup = nullptr;
    engine::Ref<SettingsButtonScript> soundButtonScript;
    engine::Ref<SettingsButtonScript> hapticsButtonScript;
    engine::Ref<SettingsButtonScript> markersButtonScript;
    bool settingsFlipFlop = false;
    engine::TweenHandle settingsTransitionTween;
    // The container's size, read when a switch starts.
    engine::Vector2 travel{0.0f, 0.0f};
    float cogAngle = 0.0f;
    BackStack::EntryId backEntry = 0;
};
