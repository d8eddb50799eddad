/*
 * Builds the whole tutorial overlay from plain boxes and labels and stores pointers to the pieces
 * that other code moves, fills or shows. Small helpers draw the text boxes, hand, arrows and
 * frame; Build puts them together from back to front, since a later child is drawn over an earlier
 * one. The pieces stay children of the panel, so hiding or fading the panel affects them all.
 * Build leaves the panel switched off and at alpha 0, so whoever starts a tutorial must both
 * activate it and raise the alpha.
 */
#include "game/tutorial/TutorialOverlay.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/tutorial/TutorialSettings.h"
#include "game/ui/IconPainter.h"

namespace {

const engine::Color Night(0.1f, 0.08f, 0.16f, 0.94f);
const engine::Color Gold(1.0f, 0.8f, 0.25f, 1.0f);
const engine::Color Skin(1.0f, 0.86f, 0.72f, 1.0f);
// Also the outline colour of the arrows, so they match the hand.
const engine::Color SkinEdge(0.35f, 0.22f, 0.16f, 1.0f);
const engine::Color Cuff(0.2f, 0.55f, 0.95f, 1.0f);

// Anchors on the parent's opposite corners with no extra size make the element follow the parent's
// full area, whatever the screen shape.
void Stretch(engine::UIElement& element) {
    element.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    element.SetSizeDelta({0.0f, 0.0f});
    element.SetAnchoredPosition({0.0f, 0.0f});
}

// A small element without any drawing, anchored to the middle of its parent; only its position
// matters.
engine::UIElement& Marker(engine::UIElement& parent, std::string name) {
    auto& marker = parent.CreateChild(std::move(name));
    marker.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    marker.SetSizeDelta({10.0f, 10.0f});
    return marker;
}

// A white text with a dark outline on a dark rounded box with a gold rim: readable over the
// light floor, the dark layer and every passenger colour alike.
engine::Text& TextBox(engine::UIElement& parent, std::string name, engine::Vector2 size,
                      float fontSize, engine::UIElement*& box) {
    // The rim is 12 larger than the fill, 6 on each side, and its corner radius is 6 larger too,
    // so the gold edge keeps an even width around the corners. A 940 x 250 box gets a 952 x 262
    // rim and an 880 x 220 text area.
    auto& rim =
        IconPainter::Box(parent, name, {0.0f, 0.0f}, size + engine::Vector2(12.0f), 52.0f, Gold);
    IconPainter::Box(rim, "Fill", {0.0f, 0.0f}, size, 46.0f, Night);
    auto& label =
        IconPainter::Label(rim, "Text", "", {0.0f, 0.0f}, size - engine::Vector2(60.0f, 30.0f),
                           fontSize, engine::Color::White());
    label.SetWordWrap(true);
    label.SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.8f), 4.0f);
    // The rim is handed out as the box because the fill and the label are its children: moving,
    // scaling or hiding it takes them along.
    box = &rim;
    return label;
}

// A hand with its index finger stretched down to the point at the element's pivot: each part
// a dark shape under a lighter one, so it reads on light and dark ground.
engine::UIElement& DrawHand(engine::UIElement& parent) {
    auto& hand = parent.CreateChild("Hand");
    hand.SetSizeDelta({10.0f, 10.0f});
    auto part = [&hand](const char* name, engine::Vector2 at, engine::Vector2 size, float radius,
                        engine::Color face) {
        // Growing the size by 14 and the radius by 7 leaves a dark border of 7 on every side. The
        // edge is created first so that the face covers its middle.
        IconPainter::Box(hand, std::string(name) + "Edge", at, size + engine::Vector2(14.0f),
                         radius + 7.0f, SkinEdge);
        IconPainter::Box(hand, name, at, size, radius, face);
    };
    // The outlined finger is 130 + 14 = 144 high and centred at 72, so its lower end sits at
    // exactly 0, the point the hand is placed by. Moving or resizing the finger shifts where the
    // hand appears to touch.
    part("Finger", {0.0f, 72.0f}, {46.0f, 130.0f}, 23.0f, Skin);
    part("Palm", {34.0f, 168.0f}, {124.0f, 112.0f}, 40.0f, Skin);
    part("Cuff", {34.0f, 250.0f}, {110.0f, 56.0f}, 16.0f, Cuff);
    IconPainter::Box(hand, "KnuckleA", {58.0f, 128.0f}, {40.0f, 54.0f}, 20.0f, SkinEdge);
    // The face sits 2 higher than its dark shape, which leaves 7 of edge below and 3 above, so the
    // folded finger looks shaded underneath.
    IconPainter::Box(hand, "KnuckleAFace", {58.0f, 130.0f}, {30.0f, 44.0f}, 15.0f, Skin);
    IconPainter::Box(hand, "KnuckleB", {88.0f, 136.0f}, {38.0f, 50.0f}, 19.0f, SkinEdge);
    IconPainter::Box(hand, "KnuckleBFace", {88.0f, 138.0f}, {28.0f, 40.0f}, 14.0f, Skin);
    IconPainter::Box(hand, "Nail", {0.0f, 26.0f}, {26.0f, 26.0f}, 10.0f,
                     engine::Color(1.0f, 0.95f, 0.9f, 1.0f));
    return hand;
}

// An arrow pointing down from its pivot's top: a shaft and a head.
engine::UIElement& DrawArrow(engine::UIElement& parent, std::string name) {
    auto& arrow = parent.CreateChild(std::move(name));
    arrow.SetSizeDelta({120.0f, 170.0f});
    IconPainter::Box(arrow, "ShaftEdge", {0.0f, 30.0f}, {50.0f, 110.0f}, 12.0f, SkinEdge);
    IconPainter::Box(arrow, "Shaft", {0.0f, 30.0f}, {36.0f, 100.0f}, 10.0f, Gold);
    auto& head =
        IconPainter::Box(arrow, "HeadEdge", {0.0f, -30.0f}, {96.0f, 96.0f}, 10.0f, SkinEdge);
    // A square turned by 45 degrees serves as the arrowhead. The gold one, 80 wide, reaches about
    // 57 from its centre, so its lower corner lies near -30 - 57 = -87, at about the element's
    // lower edge of -85.
    head.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto& face = IconPainter::Box(arrow, "Head", {0.0f, -30.0f}, {80.0f, 80.0f}, 8.0f, Gold);
    face.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // The head's upper half hides under the shaft's end.
    IconPainter::Box(arrow, "Join", {0.0f, 4.0f}, {36.0f, 40.0f}, 4.0f, Gold);
    return arrow;
}

// Draws four bars along the edges of the border element. Each is stretched along its side by its
// anchors, where a size of 0 means the full length, and is 14 thick across.
void BuildFrame(engine::UIElement& border) {
    constexpr float thick = 14.0f;
    struct Bar {
        const char* name;
        engine::Vector2 min, max, size;
    };
    const Bar bars[] = {{"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, thick}},
                        {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, thick}},
                        {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {thick, 0.0f}},
                        {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {thick, 0.0f}}};
    for (const Bar& bar : bars) {
        auto& image = IconPainter::Box(border, bar.name, {0.0f, 0.0f}, bar.size, 0.0f, Gold);
        image.SetAnchors(bar.min, bar.max);
        // The pivot is the middle of the bar's anchors, which puts it on the outer edge: the top
        // bar gets (0.5, 1) and hangs down into the screen. A centred pivot would push half of the
        // thickness outside.
        image.SetPivot({(bar.min.x + bar.max.x) * 0.5f, (bar.min.y + bar.max.y) * 0.5f});
    }
}

}  // namespace

// Meant to be called once per overlay: a second call would create another panel and append its
// powerup texts and arrows behind the first ones, shifting the indices.
void TutorialOverlay::Build(engine::UIElement& layer, const TutorialSettings& settings) {
    tutorialPanel = &layer.CreateChild("TutorialPanel");
    Stretch(*tutorialPanel);
    tutorialCanvasGroup = &tutorialPanel->AddAlphaGroup();
    tutorialCanvasGroup->SetAlpha(0.0f);

    auto& dark = tutorialPanel->CreateChild<engine::Image>("UnmasksPanel");
    Stretch(dark);
    dark.SetColor(engine::Color(0.02f, 0.02f, 0.06f, 0.72f));
    dark.SetHoleCornerRadius(40.0f);
    unmasksPanel = &dark;
    // The filter belongs to the dark layer alone; the later pieces are its siblings, not its
    // children.
    unmasksRaycastFilter = &dark.AddTapFilter();
    for (std::size_t i = 0; i < unmaskRectTransforms.size(); ++i) {
        auto& hole = dark.CreateChild("Unmask" + std::to_string(i));
        // Each hole starts as large as the layer, so nothing is darkened until the hole is
        // narrowed.
        Stretch(hole);
        dark.AddHole(hole);
        unmaskRectTransforms[i] = &hole;
    }
    // Only hole 0 starts active; the second must be switched on by a step that needs two openings.
    unmaskRectTransforms[1]->SetActive(false);

    borderPanel = &tutorialPanel->CreateChild("BorderPanel");
    Stretch(*borderPanel);
    BuildFrame(*borderPanel);

    markerArea = &tutorialPanel->CreateChild("Markers");
    Stretch(*markerArea);
    // Keeps the marker area within the part of the screen that is free of notches and rounded
    // corners.
    markerArea->canvas().FitToSafeArea(*markerArea);
    for (std::size_t i = 0; i < peopleAreaCorners.size(); ++i) {
        peopleAreaCorners[i] = &Marker(*markerArea, "PeopleAreaCorner" + std::to_string(i));
    }
    peopleAreaCenter = &Marker(*markerArea, "PeopleAreaCenter");
    vehiclePosition = &Marker(*markerArea, "VehiclePosition");
    waitingQueuePosition = &Marker(*markerArea, "WaitingQueuePosition");
    tutorialPersonPosition = &Marker(*markerArea, "TutorialPersonPosition");

    // Over the powerup bar, which the first level keeps locked: clear of the board, the waiting
    // line and the cars on every phone shape.
    auto& lowerArea = tutorialPanel->CreateChild("MessageArea");
    markerArea->canvas().FitToSafeArea(lowerArea);
    messageTMP = &TextBox(lowerArea, "MessageBox", MessageBoxSize, MessageFontSize, messageBox);
    messageTMP->SetText(settings.firstInstruction);
    messageBox->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Measured from the bottom of the safe area to the middle of the box. The rim is 262 high, so
    // the box spans from 59 to 321 above that edge.
    messageBox->SetAnchoredPosition({0.0f, 190.0f});

    // Stays hidden while the panel fades in; the first level's opening pops it in afterwards.
    messageBox->SetActive(false);

    pointerParent = &tutorialPanel->CreateChild("PointerParent");
    pointerParent->SetSizeDelta({10.0f, 10.0f});
    // The hand hangs under its own parent, so jumps can move the parent while the hand's animation
    // works on the child.
    hand = &DrawHand(*pointerParent);
    pointerParent->SetActive(false);

    congratulationText =
        &TextBox(*tutorialPanel, "CongratulationMessage", HeadlineSize, HeadlineFontSize,

                 congratulationMessage);
    congratulationMessage->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The headline hangs from the top: with a rim of 162 it covers 339 to 501 below the panel's
    // upper edge.
    congratulationMessage->SetAnchoredPosition({0.0f, -420.0f});
    congratulationMessage->SetActive(false);

    // Every powerup gets its boxes and arrows up front, all hidden, so a tutorial step only has to
    // place and show them.
    for (int p = 0; p < PowerupCount; ++p) {
        const auto index = static_cast<std::size_t>(p);
        const std::vector<std::string>& wording = settings.texts[index];
        for (std::size_t i = 0; i < wording.size(); ++i) {
            engine::UIElement* box = nullptr;
            engine::Text& label = TextBox(
                *tutorialPanel,
                std::string(PowerupName(static_cast<Powerup>(p))) + "Text" + std::to_string(i),
                TextBoxSize, TextFontSize, box);
            label.SetText(wording[i]);
            box->SetActive(false);
            // Box and label are appended together, so the same index in texts and textLabels means
            // the same wording, in the order of the settings.
            texts[index].push_back(box);
            textLabels[index].push_back(&label);
        }
        // Slots gets 2 arrows, Pass 3 and the remaining powerup 4. Code that indexes arrows must
        // keep to these counts.
        const std::size_t arrowCount = p == static_cast<int>(Powerup::Slots)  ? 2
                                       : p == static_cast<int>(Powerup::Pass) ? 3
                                                                              : 4;
        for (std::size_t i = 0; i < arrowCount; ++i) {
            engine::UIElement& arrow =
                DrawArrow(*tutorialPanel, std::string(PowerupName(static_cast<Powerup>(p))) +
                                              "Arrow" + std::to_string(i));
            arrow.SetActive(false);
            arrows[index].push_back(&arrow);
        }
    }

    // Above the dark layer and outside its filter, so a player can always start over.
    reloadButtonPanel = &tutorialPanel->CreateChild("ReloadButtonPanel");
    Stretch(*reloadButtonPanel);
    markerArea->canvas().FitToSafeArea(*reloadButtonPanel);
    // Hung from the upper right corner of the safe area: 140 wide and centred 110 from the side,
    // it leaves 40 free there, and its top is 190 below the upper edge.
    auto& button = IconPainter::Box(*reloadButtonPanel, "TutorialReloadButton", {-110.0f, -260.0f},
                                    {140.0f, 140.0f}, 35.0f, engine::Color(0.98f, 0.62f, 0.23f));
    button.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    button.SetRaycastTarget(true);
    // The controller subscribes to this button's click right after Build, so the component has to
    // exist by then.
    button.AddButton();
    IconPainter::Label(button, "Glyph", "\u21BB", {0.0f, 4.0f}, {140.0f, 140.0f}, 90.0f,
                       engine::Color::White());
    reloadButton = &button;
    // Has its own switch, apart from the panel's: starting a mode's tutorial turns it on.
    reloadButtonPanel->SetActive(false);

    tutorialPanel->SetActive(false);
}
