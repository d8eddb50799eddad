/*
 * Derives the amounts on a reward button from a moving roulette. Build has to come first, as it
 * makes the slider and the label; Begin then stores the plain reward and coin count, subscribes to
 * the slider and starts it. From then on each update recomputes both multiplied amounts and
 * rewrites the label. StopSweep cuts the subscription, so the last amounts stay readable through
 * the getters, and RestartSweep resumes from the same plain amounts.
 */
#include "game/ui/MultipliedRewardOffer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/screens/AdLoadingIcon.h"
#include "game/ads/screens/RewardedBadge.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"
#include "game/ui/NumberFormatter.h"
#include "game/ui/RewardMultiplier.h"
#include "game/ui/RouletteBuilder.h"
#include "game/ui/RouletteSlider.h"

const std::vector<float> MultipliedRewardOffer::Multipliers{2.0f, 2.5f, 3.0f, 5.0f,
                                                            3.0f, 2.5f, 2.0f};

namespace {
const engine::Color Purple(0.55f, 0.33f, 0.88f);
}  // namespace

MultipliedRewardOffer::MultipliedRewardOffer(engine::LifeWatch owner) : owner(std::move(owner)) {}

void MultipliedRewardOffer::Build(engine::UIElement& card, engine::Transform& objectOwner,
                                  float rouletteY, float buttonY) {
    slider = &RouletteBuilder::Build(card, objectOwner, Multipliers);
    // If the card has no child of this name the pointer stays null, and only the placing and
    // showing are skipped.
    roulette = card.Find("Roulette");
    if (roulette) {
        roulette->SetAnchoredPosition({0.0f, rouletteY});
        roulette->SetActive(false);
    }

    const engine::Vector2 size{640.0f, 170.0f};
    engine::Image& button =
        MenuPainter::Button(card, "multipliedRewardButton", {0.0f, buttonY}, size, Purple);
    multipliedRewardButton = &button;
    // The three parts share the 640 width from left to right: the badge is centred at -190, the
    // coin spans -65 to 25 and the label 30 to 270.
    const RewardedBadge badge = RewardedBadge::Paint(button, {-190.0f, 0.0f}, {200.0f, 110.0f});
    IconPainter::Coin(button, "Coin", {-20.0f, 0.0f}, 90.0f);
    multipliedRewardAmountTMP =
        &IconPainter::Label(button, "MultipliedRewardAmount", "0", {150.0f, 0.0f}, {240.0f, 150.0f},
                            80.0f, engine::Color::White());
    multipliedRewardAmountTMP->SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.3f), 4.0f);

    engine::GameObject& iconObject =
        engine::GameObject::Create("multipliedRewardAdIcon", &objectOwner);
    AdLoadingIcon& icon = iconObject.AddComponent<AdLoadingIcon>();
    icon.SetUp(&button, *badge.icon, *badge.loadingFace, *badge.loadedFace);
    loadingIcon = &icon;
}

void MultipliedRewardOffer::Begin(int reward, int coinsCount) {
    normalReward = reward;
    normalCoinsCount = coinsCount;
    RouletteSlider* roulettes = slider.get();
    if (roulettes == nullptr) {
        return;
    }
    if (roulette) {
        roulette->SetActive(true);
    }
    // Connected before the slide starts, so that an update raised by the start itself is heard.
    // The handler holds a bare this while the watch is the owner's, so this object must stay at
    // its address as long as it is connected.
    rouletteConnection = roulettes->OnRouletteUpdate.Subscribe(
        owner, [this](float m) { OnRouletteUpdateListener(m); });
    roulettes->DoRouletteSlide();
}

void MultipliedRewardOffer::StopSweep() {
    // Disconnected first, so that an update raised while the slider stops can't change the settled
    // amounts.
    rouletteConnection.Disconnect();
    if (RouletteSlider* roulettes = slider.get()) {
        roulettes->StopRouletteSlide();
    }
}

void MultipliedRewardOffer::RestartSweep() {
    RouletteSlider* roulettes = slider.get();
    if (roulettes == nullptr) {
        return;
    }
    rouletteConnection = roulettes->OnRouletteUpdate.Subscribe(
        owner, [this](float m) { OnRouletteUpdateListener(m); });
    roulettes->DoRouletteSlide();
}

void MultipliedRewardOffer::Detach() {
    // Unlike StopSweep, this leaves the slider running.
    rouletteConnection.Disconnect();
}

void MultipliedRewardOffer::OnRouletteUpdateListener(float multiplier) {
    // Both start from the plain amounts, not from the previous result: a reward of 100 gives 250
    // at 2.5 and then 300 at 3, not 750.
    multipliedReward = RewardMultiplier::Multiply(normalReward, multiplier);
    multipliedCoinsCount = RewardMultiplier::Multiply(normalCoinsCount, multiplier);
    if (multipliedRewardAmountTMP) {
        multipliedRewardAmountTMP->SetText(
            NumberFormatter::FormatNumber(static_cast<float>(multipliedReward)));
    }
}

float MultipliedRewardOffer::GetMultiplier() const {
    const RouletteSlider* roulettes = slider.get();
    // 0 stands for a slider that is gone; it is none of the Multipliers.
    return roulettes ? roulettes->GetMultiplier() : 0.0f;
}

bool MultipliedRewardOffer::IsSweeping() const {
    const RouletteSlider* roulettes = slider.get();
    return roulettes && roulettes->IsSliding();
}

std::string MultipliedRewardOffer::GetMultipliedRewardText() const {
    return multipliedRewardAmountTMP ? multipliedRewardAmountTMP->text() : std::string();
}
