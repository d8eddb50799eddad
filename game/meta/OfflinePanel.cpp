/*
 * Builds a cover over the whole canvas with a card on it: a crossed-out signal sign, a title, a
 * message and a button that runs the caller's tryAgain. PlanFor supplies the measures of the
 * chosen layout and Build creates the elements once, in the constructor. Without a UI system
 * nothing is built, cover stays null and SetShown only records its flag. Showing and hiding
 * switches the cover alone, since the rest hangs below it.
 */
#include "game/meta/OfflinePanel.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

// The alpha of 0.82 leaves the game faintly visible behind the card.
const engine::Color CoverColor{0.05f, 0.07f, 0.12f, 0.82f};
const engine::Color CardColor{0.99f, 0.96f, 0.9f};
const engine::Color InkColor{0.25f, 0.22f, 0.2f};
const engine::Color ButtonColor{0.36f, 0.78f, 0.35f};
const engine::Color SignalColor{0.86f, 0.33f, 0.3f};

// Where the parts of the card go in one layout, in reference units from the card's centre.
struct CardPlan {
    engine::Vector2 reference;
    engine::Vector2 card;
    engine::Vector2 icon;
    engine::Vector2 title;
    engine::Vector2 message;
    engine::Vector2 messageSize;
    engine::Vector2 button;
};

// Portrait stacks the parts in one column at x 0. The other layout puts the sign on the left, from
// -650 to -390, and the message on the right, from -310 to 630, so the two do not overlap.
CardPlan PlanFor(OfflinePanel::Layout layout) {
    if (layout == OfflinePanel::Layout::Portrait) {
        return {{1080.0f, 1920.0f}, {900.0f, 1060.0f}, {0.0f, 330.0f}, {0.0f, 130.0f},
                {0.0f, -80.0f},     {840.0f, 220.0f},  {0.0f, -340.0f}};
    }
    return {{1920.0f, 1080.0f}, {1500.0f, 640.0f}, {-520.0f, 40.0f}, {160.0f, 170.0f},
            {160.0f, 10.0f},    {940.0f, 170.0f},  {160.0f, -190.0f}};
}

engine::Text& MakeLabel(engine::UIElement& parent, const char* name, const char* text,
                        engine::Vector2 position, engine::Vector2 size, float fontSize) {
    auto& label = parent.CreateChild<engine::Text>(name);
    label.SetAnchoredPosition(position);
    label.SetSizeDelta(size);
    label.SetFontSize(fontSize);
    label.SetColor(InkColor);
    label.SetWordWrap(true);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetText(text);
    // A label does not catch the pointer, so a tap on the button's text reaches the button beneath
    // it.
    label.SetRaycastTarget(false);
    return label;
}

// A signal sign drawn from bars of rising height, crossed out by a red bar.
void MakeNoSignalIcon(engine::UIElement& card, engine::Vector2 centre) {
    auto& icon = card.CreateChild<engine::Image>("NoSignal");
    icon.SetAnchoredPosition(centre);
    icon.SetSizeDelta({260.0f, 220.0f});
    // The parent is fully transparent: it only holds the bars and the cross together at one
    // position.
    icon.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    icon.SetRaycastTarget(false);
    for (int bar = 0; bar < 4; ++bar) {
        auto& piece = icon.CreateChild<engine::Image>("Bar" + std::to_string(bar));
        // The heights are 50, 95, 140 and 185. Placing each centre half its height above -100
        // stands the bars on one base line, the tallest centred at -7.5.
        const float height = 50.0f + 45.0f * static_cast<float>(bar);
        piece.SetAnchoredPosition(
            {-90.0f + 60.0f * static_cast<float>(bar), -100.0f + height * 0.5f});
        piece.SetSizeDelta({40.0f, height});
        piece.SetCornerRadius(12.0f);
        piece.SetColor(InkColor);
        piece.SetRaycastTarget(false);
    }
    auto& cross = icon.CreateChild<engine::Image>("Cross");
    cross.SetSizeDelta({300.0f, 26.0f});
    // Half of the bar's height of 26, which makes its ends round.
    cross.SetCornerRadius(13.0f);
    cross.SetLocalRotation(engine::Quaternions::AngleAxis(-35.0f, {0.0f, 0.0f, 1.0f}));
    cross.SetColor(SignalColor);
    cross.SetRaycastTarget(false);
}

}  // namespace

OfflinePanel::OfflinePanel(std::string name, Layout layout, engine::LifeWatch owner,
                           std::function<void()> tryAgain)
    : panelName(std::move(name)) {
    if (engine::UISystem::Exists()) {
        Build(layout, std::move(owner), std::move(tryAgain));
    }
}

void OfflinePanel::Build(Layout layout, engine::LifeWatch owner, std::function<void()> tryAgain) {
    const CardPlan plan = PlanFor(layout);
    canvas = std::make_unique<engine::Canvas>(engine::UISystem::Current(), panelName + "Canvas",
                                              SortOrder);
    canvas->SetReferenceResolution(plan.reference);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);

    auto& dim = canvas->root().CreateChild<engine::Image>(panelName);
    // Anchors at opposite corners with no extra size stretch the cover over the canvas at any
    // resolution.
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(CoverColor);
    cover = &dim;

    auto& card = dim.CreateChild<engine::Image>("Card");
    card.SetSizeDelta(plan.card);
    card.SetColor(CardColor);
    card.SetCornerRadius(60.0f);
    MakeNoSignalIcon(card, plan.icon);
    // The title borrows the message's width so that both wrap within the same column.
    MakeLabel(card, "Title", Title, plan.title, {plan.messageSize.x, 100.0f}, 58.0f);
    MakeLabel(card, "Message", Message, plan.message, plan.messageSize, 46.0f);

    auto& button = card.CreateChild<engine::Image>("TryAgainButton");
    button.SetAnchoredPosition(plan.button);
    button.SetSizeDelta({480.0f, 160.0f});
    button.SetColor(ButtonColor);
    button.SetCornerRadius(40.0f);
    auto& label = MakeLabel(button, "Label", "Try again", {0.0f, 0.0f}, {480.0f, 160.0f}, 64.0f);
    // Replaces the ink colour that MakeLabel has just set.
    label.SetColor(engine::Color::White());
    // The subscription takes over both the owner's watch and the callback; neither may be used
    // after this line.
    button.AddButton().OnClick.Subscribe(std::move(owner), std::move(tryAgain));
    // The panel starts hidden, until SetShown(true) switches it on.
    dim.SetActive(false);
}

// The flag is stored even when there is no cover to switch.
void OfflinePanel::SetShown(bool value) {
    shown = value;
    if (cover != nullptr) {
        cover->SetActive(value);
    }
}
