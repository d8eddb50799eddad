/*
 * Covers the game once an update is required. Awake builds the hidden cover and subscribes to the
 * event, Start catches a requirement that was already set, and both routes end in Show. Nothing
 * here hides the cover again. The button passes its click on to ForcedUpdate.
 */
#include "game/ui/UpdatePanel.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/remote/ForcedUpdate.h"
#include "game/ui/MenuPainter.h"

namespace {

const engine::Color CoverColor{0.05f, 0.07f, 0.12f, 0.88f};
const engine::Color InkColor{0.25f, 0.22f, 0.2f};
constexpr engine::Vector2 CardSize{900.0f, 900.0f};
constexpr engine::Vector2 ButtonSize{520.0f, 180.0f};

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
    // Lets a tap on the words reach the button underneath.
    label.SetRaycastTarget(false);
    return label;
}

// An arrow pointing down into a tray: the usual sign of a download.
void MakeDownloadIcon(engine::UIElement& card, engine::Vector2 centre) {
    auto& icon = card.CreateChild<engine::Image>("DownloadIcon");
    icon.SetAnchoredPosition(centre);
    icon.SetSizeDelta({240.0f, 240.0f});
    icon.SetColor(MenuPainter::Green);
    // Half the side length, which turns the square into a circle.
    icon.SetCornerRadius(120.0f);
    icon.SetRaycastTarget(false);
    struct Piece {
        const char* name;
        engine::Vector2 position;
        engine::Vector2 size;
        float angle;
    };
    // The two slanted bars cross at about (0, -42), just below the shaft's end at y -40, and so
    // form the arrow's point. The tray's top at -70 leaves a gap beneath it.
    for (const Piece& piece : {Piece{"Shaft", {0.0f, 20.0f}, {34.0f, 120.0f}, 0.0f},
                               Piece{"Left", {-24.0f, -18.0f}, {84.0f, 34.0f}, -45.0f},
                               Piece{"Right", {24.0f, -18.0f}, {84.0f, 34.0f}, 45.0f},
                               Piece{"Tray", {0.0f, -82.0f}, {140.0f, 24.0f}, 0.0f}}) {
        auto& part = icon.CreateChild<engine::Image>(piece.name);
        part.SetAnchoredPosition(piece.position);
        part.SetSizeDelta(piece.size);
        part.SetCornerRadius(piece.size.y * 0.5f);
        part.SetLocalRotation(engine::Quaternions::AngleAxis(piece.angle, {0.0f, 0.0f, 1.0f}));
        part.SetColor(engine::Color::White());
        part.SetRaycastTarget(false);
    }
}

}  // namespace

void UpdatePanel::Awake() {
    if (engine::UISystem::Exists()) {
        Build();
    }
    // Subscribed even when there is no interface: Show then still sets the flag that IsShown
    // reports, with no cover to activate.
    required = ForcedUpdate::OnUpdateRequired.Subscribe(Watch(), [this] { Show(); });
}

void UpdatePanel::Start() {
    // The event may have been raised before Awake subscribed, so the state is checked once as
    // well. Showing twice does no harm.
    if (const ForcedUpdate* update = ForcedUpdate::Existing(); update && update->UpdateRequired()) {
        Show();
    }
}

void UpdatePanel::Build() {
    canvas =
        std::make_unique<engine::Canvas>(engine::UISystem::Current(), "UpdateCanvas", SortOrder);
    canvas->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    auto& dim = canvas->root().CreateChild<engine::Image>("UpdatePanel");
    // Stretched anchors with no size difference make the cover fill the canvas at any screen
    // shape.
    dim.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.SetSizeDelta({0.0f, 0.0f});
    dim.SetColor(CoverColor);
    cover = &dim;

    auto& card = dim.CreateChild<engine::Image>("Card");
    card.SetSizeDelta(CardSize);
    card.SetColor(MenuPainter::Cream);
    card.SetCornerRadius(60.0f);
    // Positions are offsets from the card's centre. Going down, the icon spans y 360 to 120, the
    // title 90 to -10, the message -20 to -200 and the button -220 to -400, inside a card that
    // ends at -450. A taller message needs the button moved or the card enlarged.
    MakeDownloadIcon(card, {0.0f, 240.0f});
    MakeLabel(card, "Title", Title, {0.0f, 40.0f}, {820.0f, 100.0f}, 64.0f);
    MakeLabel(card, "Message", Message, {0.0f, -110.0f}, {800.0f, 180.0f}, 46.0f);

    auto& button =
        MenuPainter::Button(card, ButtonName, {0.0f, -310.0f}, ButtonSize, MenuPainter::Green);
    auto& label = MakeLabel(button, "Label", "Update", {0.0f, 0.0f}, ButtonSize, 68.0f);
    label.SetColor(engine::Color::White());
    // The updater is looked up at each click instead of being captured, so a click without one
    // does nothing.
    button.button()->OnClick.Subscribe(Watch(), [] {
        if (ForcedUpdate* update = ForcedUpdate::Existing()) {
            update->UI_FU_Update();
        }
    });
    // Stays hidden until Show; the canvas is built in advance.
    dim.SetActive(false);
}

void UpdatePanel::Show() {
    shown = true;
    if (cover != nullptr) {
        cover->SetActive(true);
    }
}
