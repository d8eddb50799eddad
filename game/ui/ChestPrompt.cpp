/*
 * Plays the entrance of a newly won chest and then waits for the claim press. DisplayChestPrompt
 * hides and shrinks the parts and starts the background and card tweens; the end of the card tween
 * calls OnContainerArrived, which pops up the chest and later reveals the claim button. The press
 * hides the prompt and runs the action stored at the start. The static inUse flag is shared by all
 * prompts and is held only while one animates in. Build must come before any display.
 */
#include "game/ui/ChestPrompt.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/ui/ChestPainter.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {
void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}

// Tweens from whatever scale the element has now to a uniform one, so callers set the starting
// scale beforehand. The watch ties the tween to the element's life, and real time keeps it running
// at the same pace when game time is slowed or paused.
engine::TweenHandle ScaleTo(engine::UIElement& element, float scale, float seconds) {
    engine::UIElement* target = &element;
    return engine::Tween::To<engine::Vector3>(
               element.Watch(), [target] { return target->localScale(); },
               [target](const engine::Vector3& v) { target->SetLocalScale(v); },
               engine::Vector3(scale, scale, scale), seconds)
        .SetUpdate(engine::TimeKind::Real);
}

constexpr engine::Vector3 Zero{0.0f, 0.0f, 0.0f};
}  // namespace

ChestPrompt::~ChestPrompt() {
    // A prompt that goes while animating in must not keep every later one away.
    if (started) {
        // started marks this prompt as the one holding the shared flag, so destroying an idle
        // prompt does not release it for another that is still animating.
        inUse = false;
    }
}

void ChestPrompt::Build(engine::UIElement& parent) {
    auto& prompt = parent.CreateChild("ChestPrompt");
    // Anchors on opposite corners with a zero size delta make the prompt fill its parent at any
    // screen size.
    prompt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    prompt.SetSizeDelta({0.0f, 0.0f});
    root = &prompt;
    auto& background = prompt.CreateChild<engine::Image>("Background");
    background.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    background.SetSizeDelta({0.0f, 0.0f});
    background.SetColor(engine::Color(0.05f, 0.04f, 0.12f, 0.8f));
    bgPanel = &background;
    auto& card = IconPainter::Box(prompt, "Container", {0.0f, 0.0f}, {880.0f, 1000.0f}, 64.0f,
                                  MenuPainter::Cream);
    containerPanel = &card;
    auto& ribbon = IconPainter::Box(card, "Ribbon", {0.0f, 500.0f}, {960.0f, 170.0f}, 40.0f,
                                    MenuPainter::Orange);
    IconPainter::Label(ribbon, "Title", "New Chest!", {0.0f, 0.0f}, {920.0f, 170.0f}, 84.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.35f), 4.0f);
    auto& icon = card.CreateChild("ChestIcon");
    icon.SetAnchoredPosition({0.0f, 110.0f});
    icon.SetSizeDelta({460.0f, 460.0f});
    chestIcon = &icon;
    ChestPainter::Glow(icon, "Glow", {0.0f, 0.0f}, 460.0f);
    // The index in chests is the numeric value of the kind, so entry 0 stays null. ChestTypeCount
    // must not go past the four entries of the array.
    for (int k = 1; k < ChestTypeCount; ++k) {
        const auto type = static_cast<ChestType>(k);
        chests[static_cast<std::size_t>(k)] =
            &ChestPainter::Chest(icon, ChestTypeName(type), type, {0.0f, 0.0f}, 360.0f);
    }
    auto& label = IconPainter::Label(card, "Kind", "", {0.0f, -170.0f}, {800.0f, 90.0f}, 64.0f,
                                     IconPainter::Ink);
    kindLabel = &label;
    IconPainter::Label(card, "Hint", "It waits on the chest page", {0.0f, -245.0f}, {800.0f, 70.0f},
                       44.0f, engine::Color(0.45f, 0.4f, 0.33f));
    auto& claim = MenuPainter::Button(card, "ChestPromptClaimButton", {0.0f, -395.0f},
                                      {560.0f, 160.0f}, MenuPainter::Green);
    IconPainter::Label(claim, "Label", "Claim", {0.0f, 0.0f}, {560.0f, 180.0f}, 72.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.16f, 0.45f, 0.16f), 4.0f);
    claim.button()->OnClick.Subscribe(owner, [this] { OnClaimButtonClickListener(); });
    claimButton = &claim;
    Show(root, false);
}

void ChestPrompt::DisplayChestPrompt(ChestType type, std::function<void()> onComplete) {
    // A dropped request also loses its onComplete, which is never called. The root test covers the
    // other pointers used below without a check, since Build sets them all together.
    if (inUse || !root) {
        return;
    }
    onCompleteAction = std::move(onComplete);
    inUse = true;
    started = true;
    shownType = type;
    Show(bgPanel, false);
    Show(containerPanel, false);
    Show(chestIcon, false);
    Show(claimButton, false);
    for (std::size_t k = 1; k < chests.size(); ++k) {
        Show(chests[k], static_cast<int>(k) == static_cast<int>(type));
    }
    kindLabel->SetText(ChestTypeName(type) + " Chest");
    // Scales go to zero before the root is shown, so no part flashes at full size before its tween
    // begins.
    chestIcon->SetLocalScale(Zero);
    containerPanel->SetLocalScale(Zero);
    bgPanel->SetLocalScale(Zero);
    root->SetAsLastSibling();
    Show(root, true);
    Show(bgPanel, true);
    Show(containerPanel, true);
    Show(chestIcon, true);
    tweens[0] = ScaleTo(*bgPanel, 1.0f, BackgroundSeconds);
    // The card waits for the background: 0 to 0.3 s for the background, 0.3 to 0.7 s for the card.
    // The chest is active by now but stays at scale zero until the card has arrived.
    tweens[1] = ScaleTo(*containerPanel, 1.0f, ContainerSeconds)
                    .SetDelay(BackgroundSeconds)
                    .OnComplete([this] { OnContainerArrived(); });
}

void ChestPrompt::OnContainerArrived() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::ChestGranted);
    }
    // OutBack grows past full size and settles back, which gives the pop.
    tweens[2] =
        ScaleTo(*chestIcon, 1.0f, IconSeconds).SetEase(engine::Ease::OutBack, IconOvershoot);
    // The claim button comes 0.8 + 0.4 = 1.2 s after the card, once the chest has settled. The
    // shared flag is released here and not at the press.
    engine::Tween::DelayedCall(owner, IconSeconds + ClaimDelay, [this] {
        Show(claimButton, true);
        inUse = false;
        started = false;
    });
}

void ChestPrompt::OnClaimButtonClickListener() {
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlayUIGenericClick();
    }
    // The action is taken out and the member cleared before the call, so a second press cannot run
    // it again and an action that displays a new prompt does not have its own callback wiped.
    std::function<void()> action = std::move(onCompleteAction);
    onCompleteAction = nullptr;
    Show(root, false);
    if (action) {
        action();
    }
}

bool ChestPrompt::IsShown() const {
    return root && root->activeSelf();
}

bool ChestPrompt::IsClaimShown() const {
    // Hiding the root leaves the button's own active flag set, so the root has to be asked as
    // well.
    return IsShown() && claimButton && claimButton->activeSelf();
}
