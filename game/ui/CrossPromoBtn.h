#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// The main menu's button promoting another game of the studio: its icon in a rounded frame.
// It shows only while CrossPromotion has both the page and the icon, and a click opens the page
// in the browser. An icon that arrives while the menu shows appears at once.
class CrossPromoBtn : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "CrossPromoBtn";
    static constexpr const char* ElementName = "CrossPromoBtn";
    static constexpr float Side = 220.0f;

    // Makes the button, hidden, in parent at position (from parent's upper left corner).
    void Build(engine::UIElement& parent, engine::Vector2 position);
    void SetUrlOpener(engine::UrlOpener opener) { urlOpener = std::move(opener); }

    void OnBtnClick();

    bool IsShown() const;
    const engine::Image* GetIconImage() const { return iconImage; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    engine::Image* frame = nullptr;
    engine::Image* iconImage = nullptr;
    std::string gameUrl;
    engine::UrlOpener urlOpener;
    engine::ScopedConnection click;
    engine::ScopedConnection ready;
};
