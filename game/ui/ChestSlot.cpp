/*
 * Shows one chest slot in one of three faces, empty, in progress or unlocked, and keeps the
 * countdown moving. Build creates all the faces once and ChangeState then switches between them,
 * storing a copy of the chest and starting or cancelling the repeating timer. While a chest
 * unlocks, UpdateTime works out the time left from its unlock date and feeds CountdownText and
 * FillAmount. A press acts on the state of the stored chest, not on the face shown. The slot never
 * moves on by itself when the time runs out: a ChangeState call has to do that.
 */
#include "game/ui/ChestSlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/meta/WorldTimeAPI.h"
#include "game/ui/ChestPainter.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

using engine::Log;

namespace {
void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}
}  // namespace

std::string ChestSlot::CountdownText(double secondsLeft) {
    // Negative, infinite and NaN input all count as zero. Flooring drops the started second, so
    // 59.9 shows as 59.
    const auto total = static_cast<long long>(
        std::floor(std::isfinite(secondsLeft) && secondsLeft > 0.0 ? secondsLeft : 0.0));
    const long long days = total / 86400;
    // Each unit takes the remainder of the next larger one. 3725 seconds give 01:02:05, and 90061
    // give 1 day, 1 hour, 1 minute and 1 second, written 01d01h01m01s.
    const long long hours = total % 86400 / 3600;
    const long long minutes = total % 3600 / 60;
    const long long seconds = total % 60;
    char text[48];
    if (days <= 0) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%02lldd%02lldh%02lldm%02llds", days, hours, minutes,
                      seconds);
    }
    return text;
}

float ChestSlot::FillAmount(double secondsLeft, float unlockDuration) {
    // A kind that unlocks at once is done as soon as it is placed.
    const double progress =
        unlockDuration > 0.0f ? 1.0 - std::max(secondsLeft, 0.0) / unlockDuration : 1.0;
    // More time left than the whole duration, as when the clock was set back, would give a
    // negative share, so the bar rests at its minimum.
    if (progress < 0.0) {
        return MinimumFill;
    }
    // Squeezes 0 to 1 into MinimumFill to 1, so a bar just started is still visible. With 60 of
    // 240 seconds left progress is 0.75, and the bar fills three quarters of the range above the
    // minimum.
    return static_cast<float>(std::min(progress, 1.0)) * (1.0f - MinimumFill) + MinimumFill;
}

void ChestSlot::Build(engine::UIElement& parent, engine::LifeWatch slotOwner, int index,
                      engine::Vector2 position, engine::Vector2 size) {
    chestIndex = index;
    // Kept because the repeating timer in ChangeState is tied to the same owner as the press
    // handler.
    owner = std::move(slotOwner);
    auto& root = MenuPainter::Button(parent, "ChestSlot" + std::to_string(index), position, size,
                                     engine::Color(0.93f, 0.87f, 0.76f));
    root.SetCornerRadius(40.0f);
    root.button()->OnClick.Subscribe(owner, [this] { OnSlotPressListener(); });
    myButton = &root;

    emptySlotGroup = &root.CreateChild("EmptyFace");
    emptySlotGroup->SetSizeDelta(size);
    IconPainter::Box(*emptySlotGroup, "Well", {0.0f, 20.0f}, {size.x - 60.0f, size.y - 120.0f},
                     30.0f, engine::Color(0.86f, 0.79f, 0.67f));
    IconPainter::Label(*emptySlotGroup, "Plus", "+", {0.0f, 30.0f}, {200.0f, 200.0f}, 150.0f,
                       engine::Color(0.7f, 0.62f, 0.5f));
    IconPainter::Label(*emptySlotGroup, "Caption", "Empty slot", {0.0f, -size.y * 0.5f + 45.0f},
                       {size.x, 70.0f}, 44.0f, engine::Color(0.55f, 0.48f, 0.38f));

    // Created before the icon holder, so the glow lies behind the chest.
    unlockedSlotGroup = &root.CreateChild("UnlockedFace");
    unlockedSlotGroup->SetSizeDelta(size);
    ChestPainter::Glow(*unlockedSlotGroup, "Glow", {0.0f, 40.0f}, size.y * 0.78f);

    // The chest pictures sit outside the faces because the in-progress and unlocked faces both
    // need them. ChangeState therefore shows or hides this holder separately.
    iconHolder = &root.CreateChild("IconHolder");
    iconHolder->SetSizeDelta(size);
    for (int k = 1; k < ChestTypeCount; ++k) {
        const auto type = static_cast<ChestType>(k);
        icons[static_cast<std::size_t>(k)] =
            &ChestPainter::Chest(*iconHolder, ChestTypeName(type), type, {0.0f, 40.0f}, 200.0f);
    }

    auto& openBadge =
        MenuPainter::Button(*unlockedSlotGroup, "OpenBadge", {0.0f, -size.y * 0.5f + 55.0f},
                            {260.0f, 80.0f}, MenuPainter::Green);
    // The badge is only decoration: with its raycast off, a tap on it reaches the slot's own
    // button underneath.
    openBadge.SetRaycastTarget(false);
    IconPainter::Label(openBadge, "Label", "OPEN", {0.0f, 0.0f}, {260.0f, 80.0f}, 50.0f,
                       engine::Color::White())
        .SetOutline(engine::Color(0.16f, 0.45f, 0.16f), 3.0f);

    // Comes after the icon holder, so the padlock and the bar are drawn over the chest.
    inProgressSlotGroup = &root.CreateChild("InProgressFace");
    inProgressSlotGroup->SetSizeDelta(size);
    IconPainter::Padlock(*inProgressSlotGroup, "Padlock",
                         {size.x * 0.5f - 60.0f, size.y * 0.5f - 60.0f}, 70.0f);
    const engine::Vector2 bar{size.x - 80.0f, 74.0f};
    const float barY = -size.y * 0.5f + 60.0f;
    IconPainter::Box(*inProgressSlotGroup, "Bar", {0.0f, barY}, bar, 37.0f, MenuPainter::Night);
    // The fill is 12 smaller than the bar both ways, leaving a rim of 6 on every side. Its height
    // is 74 - 12 = 62, so a radius of 31 keeps the ends fully round, as 37 does for the bar.
    fillbarImage = &IconPainter::Box(*inProgressSlotGroup, "Fill", {0.0f, barY},
                                     {bar.x - 12.0f, bar.y - 12.0f}, 31.0f, MenuPainter::Sky);
    fillbarImage->SetFillMethod(engine::FillMethod::Horizontal);
    fillbarImage->SetFillOrigin(engine::FillOrigin::Left);
    fillbarImage->SetFillAmount(MinimumFill);
    timerTextTMP = &IconPainter::Label(*inProgressSlotGroup, "Timer", "00:00:00", {0.0f, barY}, bar,
                                       46.0f, engine::Color::White());
    timerTextTMP->SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.45f), 3.0f);

    // All faces are active after creation, so this call is what leaves only the empty one showing.
    ChangeState(ChestSlotState::Empty, nullptr, index);
}

void ChestSlot::ShowIcon(ChestType type) {
    for (std::size_t k = 1; k < icons.size(); ++k) {
        Show(icons[k], static_cast<int>(k) == static_cast<int>(type));
    }
    Show(iconHolder, true);
}

// A null chest clears the stored one. The slot keeps a copy, so later changes to the caller's
// chest show up here only through another call.
void ChestSlot::ChangeState(ChestSlotState state, const Chest* chest, int index) {
    if (chest) {
        storedChest = *chest;
    } else {
        storedChest.reset();
    }
    slotState = state;
    chestIndex = index;
    Show(emptySlotGroup, state == ChestSlotState::Empty);
    Show(inProgressSlotGroup, state == ChestSlotState::InProgress);
    Show(unlockedSlotGroup, state == ChestSlotState::Unlocked);
    // With no chest there is nothing to draw or count down, whatever state was asked for.
    if (state == ChestSlotState::Empty || !storedChest) {
        Show(iconHolder, false);
        timerUpdateTween.Cancel();
        return;
    }
    ShowIcon(storedChest->GetChestType());
    if (state != ChestSlotState::InProgress) {
        timerUpdateTween.Cancel();
        return;
    }
    // The repeating call first fires after RefreshSeconds, so without this the old text and fill
    // would stay until then.
    UpdateTime();
    // A timer that is already running is kept. It reads storedChest at each tick, so it follows a
    // newly stored chest without a restart.
    if (!timerUpdateTween.Active()) {
        timerUpdateTween = engine::Scheduler::InvokeRepeating(
            owner, RefreshSeconds, RefreshSeconds, [this] { UpdateTime(); },
            engine::TimeKind::Real);
    }
}

void ChestSlot::UpdateTime() {
    if (!storedChest) {
        return;
    }
    // Measured afresh from the unlock date each time, not counted down, so late or missed ticks
    // add no error.
    const DateTime::TickSpan left =
        storedChest->GetUnlockDateTime() - WorldTimeAPI::Instance()->GetUtcNow();
    // Converting to double before dividing keeps the fraction of a second, which the bar uses and
    // the text drops. A date already passed gives exactly zero.
    remainingSeconds = left.count() <= 0 ? 0.0
                                         : static_cast<double>(left.count()) /
                                               static_cast<double>(DateTime::TicksPerSecond);
    if (fillbarImage) {
        fillbarImage->SetFillAmount(FillAmount(remainingSeconds, storedChest->UnlockDuration()));
    }
    if (timerTextTMP) {
        timerTextTMP->SetText(CountdownText(remainingSeconds));
    }
}

std::string ChestSlot::GetTimerText() const {
    return timerTextTMP ? timerTextTMP->text() : std::string();
}

float ChestSlot::GetFill() const {
    return fillbarImage ? fillbarImage->fillAmount() : 0.0f;
}

void ChestSlot::OnSlotPressListener() {
    if (!storedChest) {
        Log::Info("Add a chest to unlock first");
        return;
    }
    // Only an unlocked chest leads to an action; the other states just log.
    switch (storedChest->GetChestState()) {
        case ChestState::Locked:
            Log::Info("Idk how we ended up here");
            return;
        case ChestState::Unlocking:
            Log::Info("In Progress");
            return;
        case ChestState::Unlocked:
            Log::Info("Opening");
            // Nothing reads storedChest after this call, so the GameManager may empty the slot
            // while it runs.
            GameManager::Instance()->UnlockChest(chestIndex, storedChest->GetChestType());
            return;
    }
}
