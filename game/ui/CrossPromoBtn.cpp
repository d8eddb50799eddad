/*
 * Shows a menu button that opens a promoted game's page, but only while both its address and its
 * icon are at hand. Build makes the hidden elements, and Refresh decides from the promotion data
 * whether to show and connect them; it runs after Build, on enabling and on each change event.
 */
#include "game/ui/CrossPromoBtn.h"

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/remote/CrossPromotion.h"
#include "game/ui/MenuPainter.h"

namespace {
constexpr float IconInset = 16.0f;
}

void CrossPromoBtn::Build(engine::UIElement& parent, engine::Vector2 position) {
    auto& box = parent.CreateChild<engine::Image>(ElementName);
    box.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    box.SetAnchoredPosition(position);
    box.SetSizeDelta({Side, Side});
    box.SetColor(engine::Color::White());
    box.SetCornerRadius(40.0f);
    box.AddButton();
    frame = &box;
    auto& icon = box.CreateChild<engine::Image>("Icon");
    // The inset applies to both sides: 220 - 2 x 16 leaves an icon of 188.
    icon.SetSizeDelta({Side - 2.0f * IconInset, Side - 2.0f * IconInset});
    icon.SetCornerRadius(30.0f);
    icon.SetRaycastTarget(false);
    iconImage = &icon;
    box.SetActive(false);
    Refresh();
}

void CrossPromoBtn::OnEnable() {
    ready = CrossPromotion::OnCrossPromoChanged.Subscribe(Watch(), [this] { Refresh(); });
    Refresh();
}

void CrossPromoBtn::OnDisable() {
    click.Disconnect();
    ready.Disconnect();
}

void CrossPromoBtn::Refresh() {
    // Build and OnEnable both call Refresh and may come in either order; the earlier call stops
    // here and the later one does the work.
    if (frame == nullptr || !isActiveAndEnabled()) {
        return;
    }
    CrossPromData data;
    if (const CrossPromotion* promotion = CrossPromotion::Existing()) {
        data = promotion->GetCrossData();
    }
    if (data.gameUrl.empty() || !data.iconSp) {
        click.Disconnect();
        frame->SetActive(false);
        return;
    }
    gameUrl = data.gameUrl;
    iconImage->SetSprite(engine::Sprite::Whole(data.iconSp));
    click = frame->button()->OnClick.Subscribe(Watch(), [this] { OnBtnClick(); });
    frame->SetActive(true);
}

void CrossPromoBtn::OnBtnClick() {
    urlOpener.Open(gameUrl);
}

bool CrossPromoBtn::IsShown() const {
    return frame != nullptr && frame->activeInHierarchy();
}
