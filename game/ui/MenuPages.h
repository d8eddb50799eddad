#pragma once

#include <array>
#include <functional>

#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/MenuType.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// The main menu's strip of pages, shop, main and chest from left to right, each 1080 units wide
// in a frame that shows one, and the tab bar under it. A switch slides the strip to the target
// page and moves the tabs' highlight; a switch while sliding or to the page shown is ignored.
class MenuPages {
public:
    static constexpr float PageWidth = 1080.0f;
    static constexpr float TabBarHeight = 250.0f;
    static constexpr float SlideSeconds = 0.8f;
    static constexpr float TabSeconds = 0.6f;
    static constexpr float SelectedIconY = 68.0f;
    static constexpr float OtherIconY = 0.0f;
    static constexpr float SelectedLabelY = -50.0f;
    static constexpr float OtherLabelY = -100.0f;
    static constexpr engine::Vector2 activeMinMax{0.0f, 0.0f};
    static constexpr engine::Vector2 firstLeftMinMax{-1080.0f, 0.0f};
    static constexpr engine::Vector2 secondLeftMinMax{-2160.0f, 0.0f};
    static constexpr engine::Vector2 firstRightMinMax{1080.0f, 0.0f};
    static constexpr engine::Vector2 secondRightMinMax{2160.0f, 0.0f};

    struct Placement {
        float shop;
        float main;
        float chest;
    };
    // Where each strip page sits with this page shown; none for Challenge.
    static bool PlacementFor(MenuType menu, Placement& placement);

    explicit MenuPages(engine::LifeWatch owner) : owner(std::move(owner)) {}

    // Makes the page frame and the tab bar in parent; the tabs call onTab with their page.
    void Build(engine::UIElement& parent, std::function<void(MenuType)> onTab);
    engine::UIElement* GetMainPage() const { return mainPanel; }
    engine::UIElement* GetShopPage() const { return shopPanel; }
    engine::UIElement* GetChestPage() const { return chestPanel; }

    // Places the pages at once, showing only the active one.
    void HandleActiveMenu();
    // Slides to the target; false when ignored.
    bool HandleMenuSwitch(MenuType target);
    void HandleMainButtonAnimations();
    void HideAll();

    MenuType GetActiveMenu() const { return activeMenu; }
    bool IsSwitching() const { return menuSwitchingTween.IsActive(); }

    struct Tab {
        engine::Image* button = nullptr;
        engine::UIElement* icon = nullptr;
        engine::Text* label = nullptr;
    };
    // Shop, main and chest tab, in the strip's order.
    const Tab& GetTab(MenuType menu) const;

private:
    Tab& TabOf(MenuType menu);
    Tab BuildTab(engine::UIElement& bar, const char* name, const char* label, float x,
                 MenuType menu);
    engine::UIElement& BuildPage(engine::UIElement& frame, const char* name);
    void ShowPagesForSlide(MenuType from, MenuType target);

    engine::LifeWatch owner;
    std::function<void(MenuType)> tabPressed;
    engine::UIElement* shopPanel = nullptr;
    engine::UIElement* mainPanel = nullptr;
    engine::UIElement* chestPanel = nullptr;
    std::array<Tab, 3> tabs;
    std::array<engine::TweenHandle, 12> tabTweens;
    MenuType activeMenu = MenuType::Main;
    engine::TweenHandle menuSwitchingTween;
};
