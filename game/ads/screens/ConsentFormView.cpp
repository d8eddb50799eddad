/*
 * Shows a modal consent card and passes the player's choice to a callback exactly as tapped. Build
 * creates it hidden and wires both buttons to Answer; Show stores the callback and raises the
 * form. The form ends either through Answer, which runs the callback, or through Dismiss, which
 * drops it.
 */
#include "game/ads/screens/ConsentFormView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

ConsentFormView::ConsentFormView(engine::LifeWatch owner) : owner(std::move(owner)) {}

void ConsentFormView::Build(engine::UIElement& layer) {
    auto& dim = layer.CreateChild<engine::Image>("ConsentForm");
    // Anchors at opposite corners with no extra size make the dimming fill its layer at any window
    // size.
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    // The dimming catches taps, so the screens beneath can't be used while the form is up.
    dim.SetRaycastTarget(true);
    root = &dim;

    engine::Image& card =
        IconPainter::Box(dim, "Card", {0.0f, 0.0f}, {940.0f, 1180.0f}, 56.0f, MenuPainter::Cream);
    engine::Image& shield =
        IconPainter::Disc(card, "Shield", {0.0f, 440.0f}, 170.0f, MenuPainter::Sky);
    IconPainter::Label(shield, "Lock", "\u2713", {0.0f, 0.0f}, {170.0f, 170.0f}, 100.0f,
                       engine::Color::White());
    IconPainter::Label(card, "Title", Title, {0.0f, 290.0f}, {860.0f, 100.0f}, 72.0f,
                       IconPainter::Ink);
    auto& message = IconPainter::Label(card, "Message", Message, {0.0f, 30.0f}, {820.0f, 440.0f},
                                       42.0f, IconPainter::Ink);
    message.SetWordWrap(true);
    message.SetAlignment(engine::TextAnchor::UpperCenter);

    acceptButton = &MenuPainter::Button(card, "ConsentAccept", {0.0f, -320.0f}, {700.0f, 150.0f},
                                        MenuPainter::Green);
    IconPainter::Label(*acceptButton, "Label", "Accept", {0.0f, 0.0f}, {700.0f, 150.0f}, 64.0f,
                       engine::Color::White());
    declineButton = &MenuPainter::Button(card, "ConsentDecline", {0.0f, -480.0f}, {700.0f, 130.0f},
                                         engine::Color(0.86f, 0.84f, 0.8f));
    IconPainter::Label(*declineButton, "Label", "Decline", {0.0f, 0.0f}, {700.0f, 130.0f}, 56.0f,
                       IconPainter::Ink);
    // The callbacks capture this object by address, so it must stay where it was when Build ran.
    acceptConnection = acceptButton->button()->OnClick.Subscribe(owner, [this] { Answer(true); });
    declineConnection =
        declineButton->button()->OnClick.Subscribe(owner, [this] { Answer(false); });
    dim.SetActive(false);
}

void ConsentFormView::Show(std::function<void(bool)> answered) {
    // A callback still waiting from an earlier Show is replaced without being called.
    onAnswer = std::move(answered);
    if (root) {
        root->SetActive(true);
        // Raised above its siblings, so it covers other elements on the same layer.
        root->SetAsLastSibling();
    }
}

void ConsentFormView::Dismiss() {
    onAnswer = nullptr;
    if (root) {
        root->SetActive(false);
    }
}

bool ConsentFormView::IsShown() const {
    return root && root->activeSelf();
}

void ConsentFormView::Answer(bool accepted) {
    // A choice arriving after the form is hidden is ignored, so one showing gives at most one
    // answer.
    if (!IsShown()) {
        return;
    }
    root->SetActive(false);
    // The form is hidden and the callback taken out before it runs, so it may call Show again
    // without its new callback being cleared. The explicit null is needed because a moved-from
    // std::function isn't guaranteed to be empty.
    auto answered = std::move(onAnswer);
    onAnswer = nullptr;
    if (answered) {
        answered(accepted);
    }
}

engine::UIElement* ConsentFormView::GetAcceptButton() const {
    return acceptButton;
}

engine::UIElement* ConsentFormView::GetDeclineButton() const {
    return declineButton;
}
