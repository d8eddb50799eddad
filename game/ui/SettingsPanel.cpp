/*
 * Builds the settings panel and plays its opening and closing as chains of tweens. Toggle is the
 * way in for both: it measures the container, flips settingsFlipFlop and starts Open or Close, and
 * each of these hands over to a second half when its stored tween completes.
 * settingsTransitionTween holds the step the chain is waiting for; the other tweens run beside it
 * unwatched. Open also pushes a back stack entry that leads to Toggle again, and Close removes it.
 * Build must have run first, since the later steps use its elements unchecked.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"
#include "game/ui/behaviours/SwitchAnimator.h"

engine::Event<std::string> SettingsPanel::OnPrivacyPolicyOpened;

namespace {

constexpr engine::Vector2 BoxSize{900.0f, 950.0f};
constexpr engine::Vector2 RowSize{800.0f, 150.0f};
constexpr engine::Vector2 SwitchSize{200.0f, 100.0f};
// The container reaches from the top of the panel down past the box.
constexpr float ContainerHeight = 1170.0f;
constexpr float BoxCentreY = -155.0f;

// Every step moves on real time, so the panel also works while the game is paused.
engine::TweenHandle SlideX(engine::UIElement& element, float x, float seconds) {
    // The tween is tied to the element's life, so the callbacks can hold a plain pointer. The
    // other coordinate is read afresh at each step, so this never undoes a change made to it
    // meanwhile.
    engine::UIElement* target = &element;
    return engine::Tween::To<float>(
               element.Watch(), [target] { return target->anchoredPosition().x; },
               [target](const float& v) {
                   target->SetAnchoredPosition({v, target->anchoredPosition().y});
               },
               x, seconds)
        .SetUpdate(engine::TimeKind::Real);
}

engine::TweenHandle SlideY(engine::UIElement& element, float y, float seconds) {
    engine::UIElement* target = &element;
    return engine::Tween::To<float>(
               element.Watch(), [target] { return target->anchoredPosition().y; },
               [target](const float& v) {
                   target->SetAnchoredPosition({target->anchoredPosition().x, v});
               },
               y, seconds)
        .SetUpdate(engine::TimeKind::Real);
}

engine::TweenHandle ScaleTo(engine::UIElement& element, engine::Vector3 scale, float seconds) {
    engine::UIElement* target = &element;
    return engine::Tween::To<engine::Vector3>(
               element.Watch(), [target] { return target->localScale(); },
               [target](const engine::Vector3& v) { target->SetLocalScale(v); }, scale, seconds)
        .SetUpdate(engine::TimeKind::Real);
}

// Only the element's life is watched, so the group must be the one that belongs to that element.
engine::TweenHandle FadeGroup(engine::UIElement& element, engine::AlphaGroup& group, float alpha,
                              float seconds) {
    engine::AlphaGroup* target = &group;
    return engine::Tween::To<float>(
               element.Watch(), [target] { return target->alpha(); },
               [target](const float& v) { target->SetAlpha(v); }, alpha, seconds)
        .SetUpdate(engine::TimeKind::Real);
}

void PlayClick() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiGenericButtonClick);
    }
}

}  // namespace

// Only a reference to backStack is kept, so the stack must outlive the panel. The button clicks
// and the back entry are tied to owner, and their callbacks use this, so the panel must last as
// long as owner does.
SettingsPanel::SettingsPanel(BackStack& backStack, engine::LifeWatch owner)
    : backStack(backStack), owner(std::move(owner)) {}

void SettingsPanel::Build(engine::UIElement& parent, engine::Transform& switchOwner) {
    // A dim over the menu that takes every tap; the tab bar below it stays pressable.
    auto& dim = parent.CreateChild<engine::Image>("SettingsPanel");
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetOffsetMin({0.0f, 0.0f});
    dim.SetOffsetMax({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    // Clipping hides the container while it waits above the panel and the rows while they wait
    // beside it.
    dim.SetClipsChildren(true);
    settingsMainPanel = &dim;

    auto& container = dim.CreateChild("Container");
    // Hung from the top edge by its own top, the container is in place at y = 0 and wholly above
    // the panel at y = its height. Open and Close move it between these two spots.
    container.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    container.SetPivot({0.5f, 1.0f});
    container.SetSizeDelta({0.0f, ContainerHeight});
    settingsContainerPanel = &container;

    auto& box =
        IconPainter::Box(container, "Box", {0.0f, BoxCentreY}, BoxSize, 60.0f, MenuPainter::Cream);
    // The box catches the taps on it, so they never reach the dim's or the menu's buttons.
    box.SetRaycastTarget(true);
    IconPainter::Label(box, "Title", "Settings", {0.0f, 380.0f}, {BoxSize.x - 80.0f, 120.0f}, 84.0f,
                       IconPainter::Ink);
    IconPainter::Box(box, "Rule", {0.0f, 305.0f}, {BoxSize.x - 120.0f, 6.0f}, 3.0f,
                     engine::Color(0.85f, 0.8f, 0.72f));

    // The rows are 150 high and 170 apart (185, 15, -155), which leaves 20 between them. The last
    // one ends at -230, above the policy button's upper edge at -275.
    soundButtonRectTransform = &BuildRow(box, "Sound", 185.0f);
    soundButtonScript = BuildSwitch(*soundButtonRectTransform, "soundButton",
                                    SettingsButtonType::Sound, switchOwner);
    hapticsButtonRectTransform = &BuildRow(box, "Vibration", 15.0f);
    hapticsButtonScript = BuildSwitch(*hapticsButtonRectTransform, "hapticsButton",
                                      SettingsButtonType::Haptics, switchOwner);
    markersButtonRectTransform = &BuildRow(box, "Colour-blind\nmarkers", -155.0f);
    markersButtonScript = BuildSwitch(*markersButtonRectTransform, "colorBlindMarkersButton",
                                      SettingsButtonType::ColorBlindMarkers, switchOwner);

    auto& policy = MenuPainter::Button(box, "PrivacyPolicyButton", {0.0f, -345.0f},
                                       {600.0f, 140.0f}, MenuPainter::Sky);
    IconPainter::Label(policy, "Label", "Privacy Policy", {0.0f, 0.0f}, {560.0f, 140.0f}, 60.0f,
                       engine::Color::White());
    policy.button()->OnClick.Subscribe(owner, [this] { OnPrivacyPolicyButton(); });
    securityPolicyRectTransform = &policy;
    // The group lets the button and its label fade as one.
    securityPolicyCanvasGroup = &policy.AddAlphaGroup();

    dim.SetActive(false);
}

engine::UIElement& SettingsPanel::BuildRow(engine::UIElement& box, const char* label, float y) {
    const std::string text(label);
    const bool twoLines = text.find('\n') != std::string::npos;
    // The name stops at the first hyphen or line break: "Colour-blind\nmarkers" gives "ColourRow".
    // "Sound" has neither, so substr takes it whole and gives "SoundRow".
    auto& row = box.CreateChild(text.substr(0, text.find_first_of("-\n")) + "Row");
    row.SetAnchoredPosition({0.0f, y});
    row.SetSizeDelta(RowSize);
    IconPainter::Box(row, "Back", {0.0f, 0.0f}, RowSize, 40.0f, engine::Color(0.94f, 0.9f, 0.82f));
    // The label spans -370 to 110 and the switch, centred at 260, starts at 160, so they stay 50
    // apart.
    engine::Text& name =
        IconPainter::Label(row, "Label", text, {-130.0f, 0.0f}, {480.0f, RowSize.y},
                           twoLines ? 50.0f : 64.0f, IconPainter::Ink);
    name.SetAlignment(engine::TextAnchor::MiddleLeft);
    return row;
}

// A rounded track, green when on, with a white knob; "OFF" shows beside the knob when off.
SettingsButtonScript& SettingsPanel::BuildSwitch(engine::UIElement& row, const char* name,
                                                 SettingsButtonType type,
                                                 engine::Transform& switchOwner) {
    auto& track = MenuPainter::Button(row, name, {260.0f, 0.0f}, SwitchSize,
                                      engine::Color(0.62f, 0.6f, 0.58f));
    // A radius of half the height makes the ends of the track full half circles.
    track.SetCornerRadius(SwitchSize.y * 0.5f);
    auto& on = IconPainter::Box(track, "On", {0.0f, 0.0f}, SwitchSize, SwitchSize.y * 0.5f,
                                MenuPainter::Green);
    auto& off = IconPainter::Label(track, "Off", "OFF", {45.0f, 0.0f}, {90.0f, SwitchSize.y}, 34.0f,
                                   engine::Color::White());
    auto& knob = IconPainter::Box(track, "Knob", SettingsButtonScript::KnobOffPosition,
                                  {84.0f, 84.0f}, 42.0f, engine::Color::White());

    // The switch's behaviours sit on an object under switchOwner, apart from the picture, so they
    // are handed the knob, the "OFF" label and the green track as pointers.
    engine::GameObject& object = engine::GameObject::Create(name, &switchOwner);
    auto& animator = object.AddComponent<SwitchAnimator>();
    animator.SetParts(&knob, &off, &on);
    auto& script = object.AddComponent<SettingsButtonScript>();
    script.SetUp(type, &animator, &off, &on, &knob);
    script.SetUI();
    // The click lasts as long as owner, which may not match the script's life, so the handler
    // holds a Ref and does nothing once the script is gone.
    engine::Ref<SettingsButtonScript> pressed(script);
    track.button()->OnClick.Subscribe(owner, [pressed] {
        if (SettingsButtonScript* s = pressed.get()) {
            s->ToggleButton();
        }
    });
    return script;
}

// True from the start of the opening until the closing slide has finished, because the panel is
// switched off only at the very end.
bool SettingsPanel::IsShown() const {
    return settingsMainPanel && settingsMainPanel->activeSelf();
}

// The group's alpha at this moment, so a value between 0 and 1 during a fade, and 0 before Build.
float SettingsPanel::GetPolicyOpacity() const {
    return securityPolicyCanvasGroup ? securityPolicyCanvasGroup->alpha() : 0.0f;
}

// Like the two setters below, this drops the value when the switch does not exist; nothing is
// remembered for a later Build.
void SettingsPanel::SetSoundFlag(bool value) {
    if (SettingsButtonScript* script = soundButtonScript.get()) {
        script->SetToggleFlag(value);
    }
}

void SettingsPanel::SetHapticsFlag(bool value) {
    if (SettingsButtonScript* script = hapticsButtonScript.get()) {
        script->SetToggleFlag(value);
    }
}

void SettingsPanel::SetMarkersFlag(bool value) {
    if (SettingsButtonScript* script = markersButtonScript.get()) {
        script->SetToggleFlag(value);
    }
}

void SettingsPanel::Toggle() {
    // A press during a transition must not flip the flag, or the two chains would move the same
    // elements at once.
    if (IsTransitionRunning() || !settingsMainPanel) {
        return;
    }
    const engine::Rect2D area = settingsContainerPanel->rect();
    // Measured at each toggle, so the slides fit the container's current width: x is how far the
    // rows travel, y how far the container does.
    travel = {area.width, area.height};
    settingsFlipFlop = !settingsFlipFlop;
    if (settingsFlipFlop) {
        Open();
    } else {
        Close();
    }
}

void SettingsPanel::Open() {
    // The whole starting pose is set before SetActive, so the panel never shows a frame in its
    // previous place: container above, rows off to the side, policy button transparent and scaled.
    settingsContainerPanel->SetAnchoredPosition({0.0f, travel.y});
    for (engine::UIElement* row :
         {soundButtonRectTransform, hapticsButtonRectTransform, markersButtonRectTransform}) {
        row->SetAnchoredPosition({travel.x, row->anchoredPosition().y});
    }
    securityPolicyCanvasGroup->SetAlpha(0.0f);
    securityPolicyRectTransform->SetLocalScale(settingButtonsScaleValue);
    settingsMainPanel->SetActive(true);
    // Pushed as the opening starts, so the back key is already taken by the panel while it slides
    // in.
    backEntry = backStack.Push(owner, [this] { OnBack(); });

    // The cog is optional. Its tween starts from cogAngle, the last angle set, and lasts as long
    // as the container's slide.
    if (settingsCog) {
        engine::Tween::To<float>(
            settingsCog->Watch(), [this] { return cogAngle; },
            [this](const float& a) { SetCogAngle(a); }, settingsCogRotation.z, StepSeconds)
            .SetEase(engine::Ease::OutQuart)
            .SetUpdate(engine::TimeKind::Real);
    }
    settingsTransitionTween = SlideY(*settingsContainerPanel, 0.0f, StepSeconds)
                                  .SetEase(engine::Ease::OutQuart)
                                  .OnComplete([this] { OnContainerArrivedOpen(); });
}

// Second half of the opening: the rows slide in and the policy button fades and grows, each after
// its own delay. The button's scaling is the stored step, so its delay should stay the longest, or
// the transition would count as finished while a row still moves.
void SettingsPanel::OnContainerArrivedOpen() {
    SlideX(*soundButtonRectTransform, 0.0f, StepSeconds);
    SlideX(*hapticsButtonRectTransform, 0.0f, StepSeconds).SetDelay(VibrationOpenDelay);
    SlideX(*markersButtonRectTransform, 0.0f, StepSeconds).SetDelay(MarkersOpenDelay);
    FadeGroup(*securityPolicyRectTransform, *securityPolicyCanvasGroup, 1.0f, StepSeconds)
        .SetDelay(PolicyOpenDelay);
    settingsTransitionTween = ScaleTo(*securityPolicyRectTransform, {1.0f, 1.0f, 1.0f}, StepSeconds)
                                  .SetDelay(PolicyOpenDelay)
                                  .OnComplete([this] { settingsTransitionTween = {}; });
}

void SettingsPanel::Close() {
    // When the back key led here, OnBack has already set the id to 0.
    backStack.Remove(backEntry);
    backEntry = 0;
    ScaleTo(*securityPolicyRectTransform, settingButtonsScaleValue, StepSeconds);
    FadeGroup(*securityPolicyRectTransform, *securityPolicyCanvasGroup, 0.0f, StepSeconds);
    SlideX(*markersButtonRectTransform, travel.x, StepSeconds).SetDelay(MarkersCloseDelay);
    SlideX(*hapticsButtonRectTransform, travel.x, StepSeconds).SetDelay(VibrationCloseDelay);
    // The sound row carries the chain on, so its delay should be no shorter than the other rows'
    // delays; otherwise the container would leave while they still slide.
    settingsTransitionTween = SlideX(*soundButtonRectTransform, travel.x, StepSeconds)
                                  .SetDelay(SoundCloseDelay)
                                  .OnComplete([this] { OnSoundArrivedClosed(); });
}

// Second half of the closing: the cog turns back to 0 while the container rises out of view, with
// the easing of the opening reversed.
void SettingsPanel::OnSoundArrivedClosed() {
    if (settingsCog) {
        engine::Tween::To<float>(
            settingsCog->Watch(), [this] { return cogAngle; },
            [this](const float& a) { SetCogAngle(a); }, 0.0f, StepSeconds)
            .SetEase(engine::Ease::InQuart)
            .SetUpdate(engine::TimeKind::Real);
    }
    settingsTransitionTween = SlideY(*settingsContainerPanel, travel.y, StepSeconds)
                                  .SetEase(engine::Ease::InQuart)
                                  .OnComplete([this] {
                                      settingsTransitionTween = {};
                                      // Switched off only now, as the slide would not be seen on
                                      // an inactive panel.
                                      settingsMainPanel->SetActive(false);
                                  });
}

// The back key is a press of the cog: while a step runs it is ignored, and the panel stays on
// the stack for the next press.
void SettingsPanel::OnBack() {
    // The entry that is running counts as used up, so its id is dropped before Toggle reaches
    // Close, which would otherwise try to remove it.
    backEntry = 0;
    if (IsTransitionRunning()) {
        backEntry = backStack.Push(owner, [this] { OnBack(); });
        return;
    }
    Toggle();
}

// Both cog tweens read their start from cogAngle, so every turn goes through here to keep the
// field and the picture equal.
void SettingsPanel::SetCogAngle(float degrees) {
    cogAngle = degrees;
    if (settingsCog) {
        settingsCog->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

void SettingsPanel::OnPrivacyPolicyButton() {
    PlayClick();
    // An empty address and a failed opening each log a warning and return, so the event is raised
    // only when the opener reported success.
    if (privacyPolicyUrl.empty()) {
        engine::Log::Warning("Settings: no privacy policy address is set");
        return;
    }
    if (!urlOpener.Open(privacyPolicyUrl)) {
        engine::Log::Warning("Settings: the privacy policy could not be opened");
        return;
    }
    OnPrivacyPolicyOpened.Raise(privacyPolicyUrl);
}
