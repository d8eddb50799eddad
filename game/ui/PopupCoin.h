#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class PopupCoinsManager;

// One coin of a reward burst: it shows the frame its manager's spin clock points it to while
// it spins, and keeps its starting frame while it does not.
class PopupCoin : public engine::Behaviour {
public:
    // Scene set-up: the coin's rectangle (what moves and scales), the picture inside it that
    // turns, and the frame it starts on.
    void SetUp(engine::UIElement& rect, engine::Image& picture, int firstFrame);

    void SetGrandFather(PopupCoinsManager& manager);
    void Setup();
    void SetAnimationFlag(bool value) { shouldAnimate = value; }
    void UpdateSprite();
    void UpdateIconSprite();
    engine::UIElement* GetRectTransform() const { return myRect.get(); }

    int GetSpriteIndex() const { return spriteIndex; }
    bool IsAnimating() const { return shouldAnimate; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();

    engine::Ref<PopupCoinsManager> grandfather;
    int spriteIndex = 0;
    int spriteCount = 0;
    int startingIndex = 0;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::UIElement> myRect;
    engine::Color fullColor = engine::Color::White();
    bool shouldAnimate = false;
    engine::ScopedConnection indexConnection;
};
