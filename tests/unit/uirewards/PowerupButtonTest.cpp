/*
 * Checks the powerup buttons: which parts each state shows, what a press costs or earns, and when
 * a state is worked out again. The tests write coins, unlocks and stock to the preferences first,
 * then make the game, then the screens, because the starting faces depend on those stored values.
 * Faces are read through the interface manager, while presses go through the pointer, so the whole
 * path from tap to balance is covered. Two parameter tables hold the faces and the presses, and
 * single tests cover later coin changes and the hidden bar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/PowerupButton.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

class PowerupButtonTest : public FlowFixture {
protected:
    // Call it after MakeGame: registration with the game gives the buttons their states, and a tap
    // sent before the frames below have passed would be swallowed by the fade.
    GameUIManager& MakeScreens() {
        GameUIManager& ui = Make<GameUIManager>("GameUIManager");
        // Registered on its first frame; the opening fade takes every tap until it has gone.
        Frames(1 + static_cast<int>(GameUIManager::FadeSeconds * 60.0f) + 1);
        return ui;
    }

    void Store(const std::string& key, int value) {
        // A failed write marks the test as failed but returns from this helper alone, so the test
        // goes on with the old value.
        ASSERT_TRUE(engine::Prefs::Current().SetInt(key, value));
    }

    // Shown within the button, whatever the panels around it show.
    static bool Shown(const GameUIManager& ui, Powerup powerup, const char* path) {
        const engine::UIElement* button = ui.GetPowerupButton(powerup)->GetButtonElement();
        // Climbs from the named part to the button, which is itself not checked. A path that is
        // not found gives null and counts as not shown; the null test must come first, as both
        // activeSelf and the step to the parent need a real element.
        for (const engine::UIElement* e = button->Find(path); e != button; e = e->parent()) {
            if (e == nullptr || !e->activeSelf()) {
                return false;
            }
        }
        return true;
    }

    void Tap(const std::string& path) {
        engine::UIElement* element = interface->FindElement(path);
        ASSERT_NE(element, nullptr) << path;
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
    }

    GameManager* game = nullptr;
};

// The parts expected to be visible in one state. Count, price and ad sit inside the badge, so any
// of them being true requires badge to be true as well.
struct FaceCase {
    PowerupButtonState state;
    bool lock, icon, badge, count, price, ad;
};

class PowerupFaceTest : public PowerupButtonTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(PowerupFaceTest, EachStateShowsItsOwnFace) {
    const FaceCase& c = GetParam();
    game = &MakeGame();
    GameUIManager& ui = MakeScreens();
    // From every other face, so no piece of the previous face is left showing.
    for (int from = 0; from < 4; ++from) {
        // The cast relies on the four states having the values 0 to 3; a new state would need a
        // higher loop bound as well as a row in the table. The loop includes the move from a state
        // to itself.
        ui.SetPowerButton(Powerup::Slots, static_cast<PowerupButtonState>(from), 9600, 4);
        ui.SetPowerButton(Powerup::Slots, c.state, 9600, 4);
        SCOPED_TRACE("from " + PowerupButtonStateName(static_cast<PowerupButtonState>(from)));
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Lock"), c.lock);
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Icon"), c.icon);
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Badge"), c.badge);
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Badge/Count"), c.count);
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Badge/Price"), c.price);
        EXPECT_EQ(Shown(ui, Powerup::Slots, "Badge/Ad"), c.ad);
        EXPECT_EQ(ui.GetPowerButtonState(Powerup::Slots), c.state);
    }
    // The texts hold for all four states, even those that hide them: the count and price are
    // written whatever face is showing.
    EXPECT_EQ(ui.GetPowerupCountText(Powerup::Slots), "4");
    EXPECT_EQ(ui.GetPowerupPriceText(Powerup::Slots), "9.6k");
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PowerupFaceTest,
    testing::Values(FaceCase{PowerupButtonState::Locked, true, false, false, false, false, false},
                    FaceCase{PowerupButtonState::Normal, false, true, true, true, false, false},
                    FaceCase{PowerupButtonState::Purchasable, false, true, true, false, true,
                             false},
                    FaceCase{PowerupButtonState::Rewarded, false, true, true, false, false, true}));

struct PressCase {
    // Becomes the suffix of the test's name through the generator below the table, so it must be
    // unique and hold nothing but letters, digits and underscores.
    const char* name;
    bool unlocked;
    int stock;
    int coins;
    PowerupButtonState faceBefore;
    int coinsAfter;
    int stockAfter;
    PowerupButtonState faceAfter;
};

class PowerupPressTest : public PowerupButtonTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PowerupPressTest, APressMakesItsRequestAndIsAlwaysAnnounced) {
    const PressCase& c = GetParam();
    Store("CurrencyCoins", c.coins);
    Store("Pass_Available", c.unlocked ? 1 : 0);
    Store("Pass_Count", c.stock);
    game = &MakeGame();
    GameUIManager& ui = MakeScreens();
    // The face is not set by the test but follows from the stored values. If it were wrong here,
    // the press would try a different request and the later checks would mean little.
    ASSERT_EQ(ui.GetPowerButtonState(Powerup::Pass), c.faceBefore);
    std::vector<Powerup> pressed;
    // The signal is static and outlives the test, while the listener writes to a local vector, so
    // the connection must end with this scope.
    engine::ScopedConnection connection =
        PowerupButton::OnPowerupPressed.Subscribe([&](Powerup p) { pressed.push_back(p); });

    Tap("passButton");

    // Comparing the whole list demands exactly one announcement, for the locked button and the
    // unanswered ad request too.
    EXPECT_EQ(pressed, std::vector<Powerup>{Powerup::Pass});
    EXPECT_EQ(game->GetCoins(), c.coinsAfter);
    EXPECT_EQ(game->GetPowerupCount(Powerup::Pass), c.stockAfter);
    EXPECT_EQ(ui.GetPowerButtonState(Powerup::Pass), c.faceAfter);
    EXPECT_EQ(ui.GetPowerupCountText(Powerup::Pass),
              c.unlocked ? std::to_string(c.stockAfter) : "0");
}

// The first two rows sit on either side of the price: 7200 coins buy one unit and leave 0, while
// 7199 stay untouched. The locked row has 50000 coins, to show that money alone does not open a
// powerup.
INSTANTIATE_TEST_SUITE_P(
    Presses, PowerupPressTest,
    testing::Values(
        // The price is taken and the bought unit turns the face to the count.
        PressCase{"BuyWithExactCoins", true, 0, 7200, PowerupButtonState::Purchasable, 0, 1,
                  PowerupButtonState::Normal},
        // One coin short: an advertisement is asked for; none is there, so nothing is earned.
        PressCase{"AdWhenShort", true, 0, 7199, PowerupButtonState::Rewarded, 7199, 0,
                  PowerupButtonState::Rewarded},
        PressCase{"Locked", false, 0, 50000, PowerupButtonState::Locked, 50000, 0,
                  PowerupButtonState::Locked}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(PowerupButtonTest, EarnedCoinsDoNotTurnAnAdFaceIntoAPrice) {
    Store("CurrencyCoins", 100);
    Store("Swap_Available", 1);
    game = &MakeGame();
    GameUIManager& ui = MakeScreens();
    ASSERT_EQ(ui.GetPowerButtonState(Powerup::Swap), PowerupButtonState::Rewarded);
    // More than enough for the price, as the last check shows, yet the face stays on the ad until
    // the interface is registered again.
    game->UpdateCoins(20000);
    EXPECT_EQ(ui.GetPowerButtonState(Powerup::Swap), PowerupButtonState::Rewarded);
    // The next registration (the next scene) recomputes every face.
    game->SetGameUIManagerUp(&ui);
    EXPECT_EQ(ui.GetPowerButtonState(Powerup::Swap), PowerupButtonState::Purchasable);
}

TEST_F(PowerupButtonTest, AHiddenPowerupBarTakesNoPress) {
    Store("CurrencyCoins", 9600);
    Store("Slots_Available", 1);
    game = &MakeGame();
    GameUIManager& ui = MakeScreens();
    ui.HandleLostUI();
    // The bar is out of reach by name once the level is lost, so there is nothing to press. Hiding
    // it leaves the button's state alone, which is why Purchasable is still expected below.
    EXPECT_EQ(interface->FindElement("slotsButton"), nullptr);
    EXPECT_EQ(game->GetCoins(), 9600);
    EXPECT_EQ(ui.GetPowerButtonState(Powerup::Slots), PowerupButtonState::Purchasable);
}

}  // namespace
