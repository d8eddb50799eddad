/*
 * Checks the game manager on a fresh memory store: what it reads at creation, how later changes
 * reach its mirrored values, the events and the interface, and what it answers while the managers
 * it relies on are absent. Tests that need a stored player write raw keys before they create the
 * manager, then compare its getters with the store and with the events they recorded. The instance
 * and the events are static, so loops that create several managers destroy each one and run a
 * frame before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/board/WaitingLine.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelScroller.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

using engine::Prefs;

class GameManagerTest : public FlowFixture {
protected:
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    static void Store(const std::string& key, int value) {
        ASSERT_TRUE(Prefs::Current().SetInt(key, value));
    }
};

TEST_F(GameManagerTest, CreationSeedsTheStoreMirrorsItAndSilencesTheLog) {
    GameManager& game = MakeGame();
    EXPECT_EQ(game.GetCoins(), AppConstants::DefaultStartingCurrency);
    EXPECT_EQ(game.GetGems(), AppConstants::DefaultStartingGems);
    EXPECT_EQ(game.GetHearts(), AppConstants::DefaultStartingHearts);
    EXPECT_EQ(game.GetLevelNumber(), 0);
    EXPECT_TRUE(game.GetSoundState());
    EXPECT_TRUE(game.GetHapticsState());
    EXPECT_FALSE(game.GetColorBlindMarkers());
    EXPECT_TRUE(game.GetFirstLevelFlag());
    EXPECT_FALSE(game.GetReloadLevelFlag());
    // No reload flag is set for a new player, so being on the first level is enough to skip the
    // menu.
    EXPECT_TRUE(game.GetSkipMenuFlag());
    EXPECT_TRUE(game.GetInputStatus());
    for (int i = 0; i < PowerupCount; ++i) {
        EXPECT_EQ(game.GetPowerupCount(static_cast<Powerup>(i)), 0);
        EXPECT_FALSE(game.GetPowerupState(static_cast<Powerup>(i)));
    }
    EXPECT_EQ(Prefs::Current().GetInt("CurrencyCoins"), AppConstants::DefaultStartingCurrency);
    EXPECT_FALSE(engine::Log::IsEnabled());
    EXPECT_EQ(GameManager::Instance(), &game);
}

TEST_F(GameManagerTest, CreationReadsAStoredPlayer) {
    Store("LevelIndex", 4);
    Store("LevelNumber", 6);
    Store("ReloadFlag", 1);
    Store("CurrencyCoins", 50);
    Store("Pass_Available", 1);
    Store("Pass_Count", 2);
    Store("Rare", 3);
    Store("SoundState", 0);
    Store("ColorBlindMarkers", 1);
    GameManager& game = MakeGame();
    EXPECT_EQ(game.GetUnlockedLevelIndex(), 4);
    EXPECT_EQ(game.GetLevelNumber(), 6);
    EXPECT_FALSE(game.GetFirstLevelFlag());
    EXPECT_TRUE(game.GetReloadLevelFlag());
    // The reload flag is enough by itself, as the first-level flag is false here.
    EXPECT_TRUE(game.GetSkipMenuFlag());
    EXPECT_EQ(game.GetCoins(), 50);
    EXPECT_TRUE(game.GetPowerupState(Powerup::Pass));
    EXPECT_EQ(game.GetPowerupCount(Powerup::Pass), 2);
    EXPECT_EQ(game.GetChestInventory(ChestType::Rare), 3);
    EXPECT_FALSE(game.GetSoundState());
    EXPECT_TRUE(game.GetColorBlindMarkers());
}

TEST_F(GameManagerTest, StoreChangesReachTheMirrorsAndTheHubEvents) {
    GameManager& game = MakeGame();
    // Subscribing after the first frame keeps anything raised at start-up out of the lists, which
    // are compared whole.
    Frames(1);
    std::vector<int> coins;
    std::vector<std::pair<Powerup, int>> stock;
    // The events outlive the test, so the subscription must not. The connection is declared after
    // the vector its handler writes to and is therefore destroyed before it.
    engine::ScopedConnection a =
        GameManager::OnCoinsChanged.Subscribe([&](int v) { coins.push_back(v); });
    engine::ScopedConnection b = GameManager::OnPowerupQuantityUpdate.Subscribe(
        [&](Powerup p, int v) { stock.emplace_back(p, v); });
    std::vector<bool> markers;
    engine::ScopedConnection c =
        GameManager::OnColorBlindMarkersUpdate.Subscribe([&](bool v) { markers.push_back(v); });

    game.UpdateCoins(-300);
    game.IncrementPowerup(Powerup::Swap, 2);
    game.DecrementPowerup(Powerup::Swap, 3);  // refused by the store: no event, mirror stays
    game.UpdateColorBlindMarkers(true);

    // The event carries the new total, 800 - 300 = 500, and not the change.
    EXPECT_EQ(coins, std::vector<int>{500});
    EXPECT_EQ(game.GetCoins(), 500);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0], std::make_pair(Powerup::Swap, 2));
    EXPECT_EQ(game.GetPowerupCount(Powerup::Swap), 2);
    EXPECT_EQ(markers, std::vector<bool>{true});
    EXPECT_TRUE(game.GetColorBlindMarkers());
    EXPECT_TRUE(PlayerPrefsManager::GetColorBlindMarkers());
}

// Stored values and the button face they must lead to. A locked powerup shows Locked whatever the
// coins, stock comes before price, and with no stock the coins decide between Purchasable and
// Rewarded.
struct FaceCase {
    bool unlocked;
    int stock;
    int coins;
    PowerupButtonState face;
};

// WithParamInterface adds the parameter to an existing fixture, so Store and MakeGame stay
// available.
class PowerupFaceTest : public GameManagerTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(PowerupFaceTest, TheButtonFaceFollowsStockAndCoins) {
    const FaceCase& c = GetParam();
    Store("CurrencyCoins", c.coins);
    Store("Pass_Available", c.unlocked ? 1 : 0);
    Store("Pass_Count", c.stock);
    GameManager& game = MakeGame();
    GameUIManager& ui = Make<GameUIManager>("GameUIManager");
    // No frame runs before the checks, so creation and this call alone must bring the button up to
    // date.
    game.SetGameUIManagerUp(&ui);
    EXPECT_EQ(ui.GetPowerButtonState(Powerup::Pass), c.face);
    if (c.unlocked) {
        EXPECT_EQ(ui.GetPowerupCountText(Powerup::Pass), std::to_string(c.stock));
        // The price of 7200 is shown in thousands with one decimal.
        EXPECT_EQ(ui.GetPowerupPriceText(Powerup::Pass), "7.2k");
    }
}

// 7200 is exactly the price and 7199 one coin short, which fixes the boundary as inclusive. The
// locked case holds 10000 coins to show that having the price does not unlock anything.
INSTANTIATE_TEST_SUITE_P(Faces, PowerupFaceTest,
                         testing::Values(FaceCase{true, 2, 0, PowerupButtonState::Normal},
                                         FaceCase{true, 0, 7200, PowerupButtonState::Purchasable},
                                         FaceCase{true, 0, 7199, PowerupButtonState::Rewarded},
                                         FaceCase{false, 0, 10000, PowerupButtonState::Locked}));

TEST_F(GameManagerTest, AnUnlockGivesTwoUnitsThatRunOutIntoTheRightFace) {
    // With 7200 coins the next unit can just be bought once the stock runs out; with 100 it
    // cannot.
    for (int coins : {7200, 100}) {
        Store("CurrencyCoins", coins);
        Store("Pass_Available", 0);
        Store("Pass_Count", 0);
        GameManager& game = MakeGame();
        GameUIManager& ui = Make<GameUIManager>("GameUIManager");
        game.SetGameUIManagerUp(&ui);

        game.UnlockPowerup(Powerup::Pass);
        EXPECT_TRUE(game.IsPowerupAvailable(Powerup::Pass));
        EXPECT_EQ(game.GetPowerupCount(Powerup::Pass), 2);
        EXPECT_EQ(ui.GetPowerButtonState(Powerup::Pass), PowerupButtonState::Normal);
        game.DecrementPowerup(Powerup::Pass, 1);
        game.DecrementPowerup(Powerup::Pass, 1);
        EXPECT_EQ(game.GetPowerupCount(Powerup::Pass), 0);
        EXPECT_EQ(ui.GetPowerButtonState(Powerup::Pass),
                  coins >= 7200 ? PowerupButtonState::Purchasable : PowerupButtonState::Rewarded);
        engine::GameObject::Destroy(game.gameObject());
        engine::GameObject::Destroy(ui.gameObject());
        Frames(1);
    }
}

TEST_F(GameManagerTest, BuyingTakesThePriceOnlyWhenTheCoinsCoverItAndStoresBothAtOnce) {
    struct Case {
        Powerup powerup;
        int coins;
        int coinsAfter;
        int stockAfter;
    };
    // Swap costs 12000, so 12000 coins leave 0 and 11999 buy nothing. Pass costs 7200, so 8000
    // leave 800. The 9599 coins do not cover Slots.
    for (const Case& c : {Case{Powerup::Swap, 12000, 0, 1}, Case{Powerup::Swap, 11999, 11999, 0},
                          Case{Powerup::Pass, 8000, 800, 1}, Case{Powerup::Slots, 9599, 9599, 0}}) {
        Store("CurrencyCoins", c.coins);
        // The stock key is the powerup's name followed by _Count, as in Pass_Count.
        Store(PowerupName(c.powerup) + "_Count", 0);
        GameManager& game = MakeGame();
        // The price and the stock go to the store together, so a kill between them keeps both
        // or neither.
        std::vector<bool> heldAtEachChange;
        // Runs inside each event, so it samples the hold at the moment of the change; after the
        // purchase returns it would be too late to see it.
        auto record = [&] { heldAtEachChange.push_back(Prefs::Current().IsHoldingWrites()); };
        engine::ScopedConnection paid =
            GameManager::OnCoinsChanged.Subscribe([&](int) { record(); });
        engine::ScopedConnection got =
            GameManager::OnPowerupQuantityUpdate.Subscribe([&](Powerup, int) { record(); });
        game.PurchasePowerup(c.powerup);
        // One entry for the coins and one for the stock. A refused purchase must raise neither
        // event, so its list stays empty.
        const std::vector<bool> heldWhenBought{true, true};
        EXPECT_EQ(heldAtEachChange, c.stockAfter == 1 ? heldWhenBought : std::vector<bool>{});
        // The hold has to end with the call, whether the purchase was made or refused.
        EXPECT_FALSE(Prefs::Current().IsHoldingWrites());
        EXPECT_EQ(game.GetCoins(), c.coinsAfter) << PowerupName(c.powerup) << " " << c.coins;
        EXPECT_EQ(game.GetPowerupCount(c.powerup), c.stockAfter);
        EXPECT_EQ(PlayerPrefsManager::GetCoins(), c.coinsAfter);
        engine::GameObject::Destroy(game.gameObject());
        Frames(1);
    }
}

TEST_F(GameManagerTest, UsingAPowerupNeedsStockAndSlotsIsSpentEvenOnAFullLine) {
    GameManager& game = MakeGame();
    // With nothing in stock the call must leave the count at 0 and not take it to -1.
    game.PowerUpSelected(Powerup::Slots);
    EXPECT_EQ(game.GetPowerupCount(Powerup::Slots), 0);

    auto& line = Make<WaitingLine>("WaitingLine");
    line.SetSlots(10);
    ASSERT_TRUE(line.SetSizes(10, 2));
    // By the end of this frame the line has registered itself with the manager, which the powerup
    // needs in order to act on it.
    Frames(1);
    ASSERT_EQ(game.GetWaitingLine(), &line);
    game.IncrementPowerup(Powerup::Slots, 1);
    game.PowerUpSelected(Powerup::Slots);
    EXPECT_EQ(game.GetPowerupCount(Powerup::Slots), 0);
    // The line already had its ten nodes active, so the count cannot grow although the unit was
    // spent.
    EXPECT_EQ(line.GetActiveNodeCount(), 10);

    game.AddLevelLostSlots();
    EXPECT_EQ(line.GetActiveNodeCount(), 10);
}

TEST_F(GameManagerTest, ChestOperationsWithoutAChestManagerAnswerSafely) {
    Store("Rare", 1);
    GameManager& game = MakeGame();
    // An Empty roll must not use up the Rare chest that the store holds.
    EXPECT_EQ(game.RollForChest(), ChestType::Empty);
    EXPECT_EQ(game.GetChestInventory(ChestType::Rare), 1);
    EXPECT_FALSE(game.UnlockChest(0, ChestType::Rare));
    EXPECT_FALSE(game.GetChestSlotAvailability());
    EXPECT_TRUE(game.GetChestDropChanceArray().empty());

    game.AddChestToSlot(ChestType::Rare);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chest Manager not initialized yet!"));
    EXPECT_EQ(game.GetChestInventory(ChestType::Rare), 1) << "a chest no slot took stays owned";

    // No loot was obtained, so granting it changes no coins.
    game.GrantRewards();
    EXPECT_EQ(game.GetCoins(), AppConstants::DefaultStartingCurrency);
    EXPECT_EQ(game.GetObtainedLoot(), ChestLoot(0));
}

TEST_F(GameManagerTest, AChestSlotRecordIsStoredAndReadBack) {
    GameManager& game = MakeGame();
    const DateTime unlock = DateTime::UtcNow().AddSeconds(600);
    game.SetUnlockingChestData(2, ChestType::Legendary, unlock);
    EXPECT_EQ(game.GetChestType(2), ChestType::Legendary);
    // Compared for equality with a time taken from the running clock, so the record must lose
    // nothing that DateTime's comparison looks at.
    EXPECT_EQ(game.GetChestUnlockTime(2), unlock);
    // A slot that has no record reads as Empty.
    EXPECT_EQ(game.GetChestType(1), ChestType::Empty);
}

TEST_F(GameManagerTest, RollProbabilityHoldsItsEnds) {
    GameManager& game = MakeGame();
    // A single random draw could pass by luck, so both ends are tried 200 times: 1.0 must succeed
    // even on the highest draw, and -0.01 must fail even on a draw of 0.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(game.RollProbability(1.0f));
        EXPECT_FALSE(game.RollProbability(-0.01f));
    }
}

TEST_F(GameManagerTest, MissingManagersGiveNeutralAnswersAndTheirMessages) {
    GameManager& game = MakeGame();
    EXPECT_EQ(game.GetActiveVehicleWorldPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(game.GetWaitingLinePosition(), engine::Vector3(0.0f));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Level controller not initialized yet.\n:("));
    // The -1 marks a missing interface and is not a usable scale, so a caller has to tell it apart
    // from a real factor.
    EXPECT_FLOAT_EQ(game.GetYScaleFactor(), -1.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Race Condition: Game UI Controller not still up. Returned -1 instead"));
    game.UpdateCanvasPeopleCorners({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tutorial Controller not up!"));
    EXPECT_TRUE(game.GetTutorialPersons().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level Controller not initialized yet"));
    game.UpdateLevelCameraPosition(1.0f, 0.0f, 10.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Virtual Camera Controller not ready or missing."));
    game.AddLevelLostSlots();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Waiting line doesn't exist?!"));
    EXPECT_EQ(game.GetLevelCount(), -1);
    EXPECT_EQ(game.GetLevelCameraTransform(), nullptr);
    EXPECT_EQ(game.GetLevelCamTransform(), nullptr);
    EXPECT_FALSE(game.IsConnectedToBorder(0, 0));
    // These last three calls give no result to compare; the test passes if they return with their
    // managers absent.
    game.CenterOnSelectedNode(engine::GameObject::Create("Node").AddComponent<LevelNode>());
    game.ResetInputRaycastLayer();
    game.PowerUpSelected(Powerup::Pass);
}

TEST_F(GameManagerTest, AColourMissingFromTheTableIsOpaqueBlack) {
    GameManager& game = MakeGame();
    ColorsConfig colors;
    // Only SkyBlue is listed, so Violet takes the fallback, whose alpha is 1 and which therefore
    // still draws.
    colors.linkedColors.push_back({ColorName::SkyBlue, engine::Color(0.1f, 0.2f, 0.3f, 1.0f)});
    game.SetColorsConfig(colors);
    EXPECT_EQ(game.GetColor(ColorName::SkyBlue), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(game.GetColor(ColorName::Violet), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(GameManagerTest, SelectionAndRestartAreStored) {
    GameManager& game = MakeGame();
    Frames(1);
    // The event is static and no scroller exists here, so this exercises the manager's own
    // subscription, which is in place after the first frame.
    LevelScroller::OnLevelSelected.Raise(7);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevelNumber(), 7);
    game.SetReloadLevelFlag(true);
    EXPECT_TRUE(PlayerPrefsManager::GetReloadFlag());
    // Setting the flag also records which level is to be restarted.
    EXPECT_EQ(PlayerPrefsManager::GetReloadLevelIndex(), game.GetCurrentLevelIndex());
}

TEST_F(GameManagerTest, AReloadRecordsAWinOnlyForTheUnlockedLevel) {
    struct Case {
        int storedIndex;
        bool hasWon;
        int indexAfter;
        int wonAfter;
    };
    // A scene that creates nothing gives the reload something to load without adding objects of
    // its own.
    engine::SceneManager::Register("Empty", [] {});
    engine::SceneManager::LoadScene("Empty");
    Frames(1);
    // Both wins take the level number from 0 to 1, but only the stored index 0 moves on to 1,
    // while 5 stays. The lost level changes neither value.
    for (const Case& c : {Case{0, true, 1, 1}, Case{5, true, 5, 1}, Case{0, false, 0, 0}}) {
        Store("LevelIndex", c.storedIndex);
        Store("LevelNumber", 0);
        GameManager& game = MakeGame();
        // The reload replaces the scene, so the manager has to be kept through it to be inspected
        // afterwards.
        engine::GameObject::DontDestroyOnLoad(game.gameObject());
        Frames(1);
        game.ReloadScene(c.hasWon);
        EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), c.indexAfter) << c.storedIndex;
        EXPECT_EQ(PlayerPrefsManager::GetLevelNumber(), c.wonAfter);
        // Checked before another frame runs, so ReloadScene itself must put the manager back into
        // its start-up wait.
        EXPECT_FALSE(game.HasCompletedInitialization());
        EXPECT_TRUE(game.IsStartupWaitRunning());
        Frames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Empty");
        engine::GameObject::Destroy(game.gameObject());
        Frames(1);
    }
}

}  // namespace
