/*
 * Keeps a coin's frame index and shows that frame as a squeeze and a shade of one picture. SetUp
 * has to run before SetGrandFather, which paints the starting frame and subscribes to the
 * manager's ticks.
 */
#include "game/ui/PopupCoin.h"

#include "game/ui/PopupCoinsManager.h"

void PopupCoin::SetUp(engine::UIElement& rect, engine::Image& picture, int firstFrame) {
    image = &picture;
    myRect = &rect;
    fullColor = picture.color();
    startingIndex = firstFrame;
    spriteIndex = firstFrame;
}

void PopupCoin::SetGrandFather(PopupCoinsManager& manager) {
    grandfather = &manager;
    spriteCount = manager.GetSpriteCount();
    shouldAnimate = false;
    spriteIndex = startingIndex;
    UpdateIconSprite();
    Subscribe();
}

void PopupCoin::Subscribe() {
    PopupCoinsManager* manager = grandfather.get();
    // OnEnable and SetGrandFather both come here, so the coin connects once it has a manager and
    // is enabled, whichever happens last.
    if (manager == nullptr || !isActiveAndEnabled()) {
        return;
    }
    indexConnection = manager->OnIndexUpdate.Subscribe(Watch(), [this] { UpdateSprite(); });
}

void PopupCoin::OnEnable() {
    Subscribe();
}

void PopupCoin::OnDisable() {
    indexConnection.Disconnect();
}

void PopupCoin::OnDestroy() {
    if (engine::UIElement* element = myRect.get()) {
        // The rectangle lies in the coins' pool, not under this object, so it has to be removed
        // along with it.
        element->Destroy();
    }
}

void PopupCoin::Setup() {
    shouldAnimate = false;
    spriteIndex = startingIndex;
    UpdateIconSprite();
}

void PopupCoin::UpdateSprite() {
    if (!shouldAnimate || spriteCount < 1) {
        return;
    }
    // With 8 frames, 7 is followed by 0.
    spriteIndex = spriteIndex + 1 >= spriteCount ? 0 : spriteIndex + 1;
    UpdateIconSprite();
}

void PopupCoin::UpdateIconSprite() {
    PopupCoinsManager* manager = grandfather.get();
    engine::Image* picture = image.get();
    if (manager == nullptr || picture == nullptr || spriteCount < 1) {
        return;
    }
    const CoinFrame frame = manager->GetSprite(spriteIndex);
    picture->SetLocalScale({frame.width, 1.0f, 1.0f});
    // Computed from the colour saved in SetUp, so the shades don't multiply from frame to frame.
    picture->SetColor(engine::Color(fullColor.r * frame.brightness, fullColor.g * frame.brightness,
                                    fullColor.b * frame.brightness, fullColor.a));
}
