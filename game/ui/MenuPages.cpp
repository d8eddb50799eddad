/*
 * Builds the menu's three pages and tab bar and moves between them. Build makes the elements but
 * neither places the pages nor lights a tab; HandleActiveMenu does the first and
 * HandleMainButtonAnimations the second, both from activeMenu. A tab press only calls the callback
 * given to Build, and the page changes when HandleMenuSwitch is called. That starts the tab tweens
 * and the slide, and the end of the slide runs HandleActiveMenu to settle the pages.
 */
#include "game/ui/MenuPages.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

namespace {

// Three tabs of 360 units fill the 1080 units of a page's width.
constexpr float TabWidth = 360.0f;
constexpr float IconSize = 100.0f;
// The tabs sit a little above the bar's middle, so a label sunk out of sight stays on screen.
constexpr float TabLift = 10.0f;

// Does nothing for null, so the calls that show and hide pages may come before Build.
void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}

// With a page stretched over the frame, equal left and right offsets shift it sideways without
// changing its width.
void PlaceAt(engine::UIElement* page, float x) {
    if (page) {
        page->SetOffsetMin({x, 0.0f});
        page->SetOffsetMax({x, 0.0f});
    }
}

// Starts from wherever the element is now, so an interrupted move carries on without a jump. Only
// y is driven, as x is read afresh at each step. The watch ties the tween to the element's life,
// and real time keeps it running while game time is paused.
engine::TweenHandle MoveY(engine::UIElement& element, float y, float seconds) {
    engine::UIElement* target = &element;
    return engine::Tween::To<float>(
               element.Watch(), [target] { return target->anchoredPosition().y; },
               [target](const float& v) {
                   target->SetAnchoredPosition({target->anchoredPosition().x, v});
               },
               y, seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(engine::TimeKind::Real);
}

engine::TweenHandle FadeTo(engine::Graphic& graphic, float alpha, float seconds) {
    engine::Graphic* target = &graphic;
    return engine::Tween::To<float>(
               graphic.Watch(), [target] { return target->alpha(); },
               [target](const float& a) { target->SetAlpha(a); }, alpha, seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(engine::TimeKind::Real);
}

}  // namespace

// Gives the pages' offsets so that the chosen one is at 0 and the others keep their order around
// it. For Shop these are 0, 1080 and 2160. Challenge has no page in the strip, so the result is
// false and placement is left untouched.
bool MenuPages::PlacementFor(MenuType menu, Placement& placement) {
    switch (menu) {
        case MenuType::Main:
            placement = {firstLeftMinMax.x, activeMinMax.x, firstRightMinMax.x};
            return true;
        case MenuType::Shop:
            placement = {activeMinMax.x, firstRightMinMax.x, secondRightMinMax.x};
            return true;
        case MenuType::Chest:
            placement = {secondLeftMinMax.x, firstLeftMinMax.x, activeMinMax.x};
            return true;
        case MenuType::Challenge:
            break;
    }
    return false;
}

void MenuPages::Build(engine::UIElement& parent, std::function<void(MenuType)> onTab) {
    tabPressed = std::move(onTab);
    // One page wide and clipped, so a wide screen never shows the neighbouring pages.
    auto& frame = parent.CreateChild("Pages");
    frame.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // The lower offset ends the frame where the tab bar begins, so pages never run under the bar.
    frame.SetOffsetMin({-PageWidth * 0.5f, TabBarHeight});
    frame.SetOffsetMax({PageWidth * 0.5f, 0.0f});
    frame.SetClipsChildren(true);
    shopPanel = &BuildPage(frame, "ShopPage");
    mainPanel = &frame.CreateChild("MainPage");
    mainPanel->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    chestPanel = &BuildPage(frame, "ChestPage");
    IconPainter::Label(*shopPanel, "Title", "Shop", {0.0f, -260.0f}, {800.0f, 140.0f}, 100.0f,
                       IconPainter::Ink)
        .SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    IconPainter::Label(*chestPanel, "Title", "Chests", {0.0f, -260.0f}, {800.0f, 140.0f}, 100.0f,
                       IconPainter::Ink)
        .SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});

    auto& bar = IconPainter::Box(parent, "TabBar", {0.0f, 0.0f}, {0.0f, TabBarHeight}, 0.0f,
                                 MenuPainter::Night);
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.SetPivot({0.5f, 0.0f});
    // The bar takes the taps between the tabs.
    bar.SetRaycastTarget(true);
    // The array order is fixed by TabOf, which finds tabs by these indices.
    tabs[0] = BuildTab(bar, "Menu_OnShopButton", "Shop", -TabWidth, MenuType::Shop);
    tabs[1] = BuildTab(bar, "Menu_OnMenuButton", "Home", 0.0f, MenuType::Main);
    tabs[2] = BuildTab(bar, "Menu_OnChestButton", "Chests", TabWidth, MenuType::Chest);
    MenuPainter::ShopBag(*tabs[0].icon, "Picture", {0.0f, 0.0f}, IconSize);
    MenuPainter::House(*tabs[1].icon, "Picture", {0.0f, 0.0f}, IconSize);
    MenuPainter::Chest(*tabs[2].icon, "Picture", {0.0f, 0.0f}, IconSize);
}

// A page of the strip on a light card with the frame's margins; its contents come with it.
engine::UIElement& MenuPages::BuildPage(engine::UIElement& frame, const char* name) {
    auto& page = frame.CreateChild(name);
    page.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& card =
        IconPainter::Box(page, "Card", {0.0f, 0.0f}, {0.0f, 0.0f}, 60.0f, MenuPainter::Cream);
    card.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    card.SetOffsetMin({40.0f, 40.0f});
    card.SetOffsetMax({-40.0f, -170.0f});
    // Box turns taps off; the card takes them again, so they do not fall through to what is behind
    // the page.
    card.SetRaycastTarget(true);
    return page;
}

MenuPages::Tab MenuPages::BuildTab(engine::UIElement& bar, const char* name, const char* label,
                                   float x, MenuType menu) {
    Tab tab;
    // The highlight is the button: see-through it still takes the tab's taps.
    tab.button =
        &MenuPainter::Button(bar, name, {x, TabLift}, {TabWidth - 30.0f, TabBarHeight - 20.0f},
                             engine::Color(0.3f, 0.38f, 0.56f));
    tab.button->SetAlpha(0.0f);
    // The subscription is tied to the owner's life but captures this, so the object must stay at
    // the same address for as long as the owner lives.
    tab.button->button()->OnClick.Subscribe(owner, [this, menu] {
        if (tabPressed) {
            tabPressed(menu);
        }
    });
    tab.icon = &tab.button->CreateChild("Icon");
    tab.icon->SetSizeDelta({IconSize, IconSize});
    tab.icon->SetAnchoredPosition({0.0f, OtherIconY});
    // Unselected, the label rests 100 units below the tab's centre. That centre is 135 up in the
    // 250-unit bar, so the 60-unit label box still ends 5 units above the bottom edge.
    tab.label = &IconPainter::Label(*tab.button, "Label", label, {0.0f, OtherLabelY},
                                    {TabWidth - 40.0f, 60.0f}, 50.0f, engine::Color::White());
    tab.label->SetAlpha(0.0f);
    return tab;
}

MenuPages::Tab& MenuPages::TabOf(MenuType menu) {
    switch (menu) {
        case MenuType::Shop:
            return tabs[0];
        case MenuType::Chest:
            return tabs[2];
        // Main and every type without a tab of its own, such as Challenge, map to the Home tab.
        default:
            return tabs[1];
    }
}

const MenuPages::Tab& MenuPages::GetTab(MenuType menu) const {
    return const_cast<MenuPages*>(this)->TabOf(menu);
}

// Leaves activeMenu as it is, so a later HandleActiveMenu brings the same page back.
void MenuPages::HideAll() {
    Show(shopPanel, false);
    Show(mainPanel, false);
    Show(chestPanel, false);
}

// Snaps without a tween and hides the two other pages. For a menu outside the strip it changes
// nothing.
void MenuPages::HandleActiveMenu() {
    Placement placement{};
    if (!PlacementFor(activeMenu, placement)) {
        return;
    }
    PlaceAt(shopPanel, placement.shop);
    PlaceAt(mainPanel, placement.main);
    PlaceAt(chestPanel, placement.chest);
    Show(shopPanel, activeMenu == MenuType::Shop);
    Show(mainPanel, activeMenu == MenuType::Main);
    Show(chestPanel, activeMenu == MenuType::Chest);
}

bool MenuPages::HandleMenuSwitch(MenuType target) {
    if (IsSwitching() || target == activeMenu) {
        return false;
    }
    const MenuType from = activeMenu;
    // Set before the slide starts, because the tab animation reads it. GetActiveMenu therefore
    // already names the target while the pages are still moving.
    activeMenu = target;
    HandleMainButtonAnimations();
    if (AudioManager::Exists()) {
        AudioManager::Instance()->PlaySound(SoundEffect::UiPanelSlide);
    }
    Placement placement{};
    // A target outside the strip still counts as a switch: activeMenu has changed and the Home tab
    // is lit, but no page moves.
    if (!PlacementFor(target, placement)) {
        return true;
    }
    ShowPagesForSlide(from, target);
    // Build sets all three page pointers together, so checking one covers the tweens below, which
    // use each page directly.
    if (!shopPanel) {
        return true;
    }
    const std::array<std::pair<engine::UIElement*, float>, 3> slides{
        {{shopPanel, placement.shop}, {mainPanel, placement.main}, {chestPanel, placement.chest}}};
    // Every page travels the same distance with the same time and easing, so the strip moves as
    // one piece. From Shop to Chest, shop goes from 0 to -2160, main from 1080 to -1080 and chest
    // from 2160 to 0.
    for (const auto& [page, x] : slides) {
        // A plain copy, because lambdas cannot capture a structured binding before C++20.
        engine::UIElement* moved = page;
        engine::TweenHandle slide =
            engine::Tween::To<float>(
                page->Watch(), [moved] { return moved->anchoredPosition().x; },
                [moved](const float& v) {
                    moved->SetAnchoredPosition({v, moved->anchoredPosition().y});
                },
                x, SlideSeconds)
                .SetEase(engine::Ease::InOutExpo)
                .SetUpdate(engine::TimeKind::Real);
        // Only the target page ends at 0, and its value is copied from this same constant, so the
        // exact comparison holds. Its tween stands for the whole slide: IsSwitching watches it,
        // and its end clears the handle and hides the pages that slid away.
        if (x == activeMinMax.x) {
            menuSwitchingTween = slide.OnComplete([this] {
                menuSwitchingTween = {};
                HandleActiveMenu();
            });
        }
    }
    return true;
}

// Main lies between the other two, so it is shown in each slide, even from Shop to Chest, where it
// passes through the frame.
void MenuPages::ShowPagesForSlide(MenuType from, MenuType target) {
    switch (target) {
        case MenuType::Chest:
            Show(chestPanel, true);
            Show(mainPanel, true);
            Show(shopPanel, from == MenuType::Shop);
            break;
        case MenuType::Shop:
            Show(shopPanel, true);
            Show(mainPanel, true);
            if (from == MenuType::Chest) {
                Show(chestPanel, true);
            }
            break;
        case MenuType::Main:
            Show(mainPanel, true);
            if (from == MenuType::Shop) {
                Show(shopPanel, true);
                Show(chestPanel, false);
            } else if (from == MenuType::Chest) {
                Show(shopPanel, false);
                Show(chestPanel, true);
            }
            break;
        case MenuType::Challenge:
            break;
    }
}

void MenuPages::HandleMainButtonAnimations() {
    MenuType selected = activeMenu;
    if (selected != MenuType::Main && selected != MenuType::Shop && selected != MenuType::Chest) {
        engine::Log::Warning(
            "GameUIManager.HandleMainButtonAnimations(): Case not implemented, running default "
            "case!");
        selected = MenuType::Main;
    }
    // Old tweens are stopped first, or two of them would pull the same position or alpha towards
    // different values.
    for (engine::TweenHandle& tween : tabTweens) {
        tween.Kill();
    }
    // Three tabs with four tweens each exactly fill the 12 slots of tabTweens. A fifth tween per
    // tab needs a larger array.
    std::size_t next = 0;
    for (MenuType menu : {MenuType::Shop, MenuType::Main, MenuType::Chest}) {
        Tab& tab = TabOf(menu);
        if (!tab.button) {
            continue;
        }
        const bool on = menu == selected;
        tabTweens[next++] = MoveY(*tab.icon, on ? SelectedIconY : OtherIconY, TabSeconds);
        tabTweens[next++] = MoveY(*tab.label, on ? SelectedLabelY : OtherLabelY, TabSeconds);
        tabTweens[next++] = FadeTo(*tab.label, on ? 1.0f : 0.0f, TabSeconds);
        tabTweens[next++] = FadeTo(*tab.button, on ? 1.0f : 0.0f, TabSeconds);
    }
}
