#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/ui/NumberFormatter.h"
#include "tests/unit/shop/ShopFixture.h"

namespace {

class ShopUIControllerTest : public ShopFixture {};

struct Face {
    bool checkMark;
    bool lock;
    bool button;
    bool price;
    float lockedButtonAlpha;
    float lockedFrameAlpha;
};

Face FaceOf(const SkinCard& card) {
    return {card.IsCheckMarkShown(), card.IsLockShown(),          card.IsButtonShown(),
            card.IsPriceShown(),     card.GetLockedButtonAlpha(), card.GetLockedFrameAlpha()};
}

void ExpectFace(const SkinCard& card, const Face& want) {
    SCOPED_TRACE(SkinTypeName(card.GetSkinType()));
    const Face face = FaceOf(card);
    EXPECT_EQ(face.checkMark, want.checkMark);
    EXPECT_EQ(face.lock, want.lock);
    EXPECT_EQ(face.button, want.button);
    if (want.button) {
        EXPECT_EQ(face.price, want.price);
        EXPECT_FLOAT_EQ(face.lockedButtonAlpha, want.lockedButtonAlpha);
    }
    EXPECT_FLOAT_EQ(face.lockedFrameAlpha, want.lockedFrameAlpha);
}

const Face EquippedFace{true, false, false, false, 0.0f, 0.0f};
const Face UnlockedFace{false, false, true, false, 0.0f, 1.0f};
const Face LockedFace{false, true, true, true, 1.0f, 1.0f};

}  // namespace

// A new player: MatchBox is worn, a skin owned from the start shows Equip and is stored as
// owned, the others show their price through the number formatter.
TEST_F(ShopUIControllerTest, NewPlayerWearsMatchBoxAndOwnsTheDefaultSkins) {
    ASSERT_TRUE(shop->HasInitialized());
    ASSERT_EQ(shop->GetCards().size(), 4u);
    OpenShop();
    EXPECT_EQ(shop->GetEquippedCard(), &Card(SkinType::MatchBox));
    ExpectFace(Card(SkinType::MatchBox), EquippedFace);
    ExpectFace(Card(SkinType::TheHook), UnlockedFace);
    ExpectFace(Card(SkinType::TheGoat), LockedFace);
    ExpectFace(Card(SkinType::TheFrog), LockedFace);
    EXPECT_TRUE(PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheHook));
    EXPECT_FALSE(PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheGoat));
    EXPECT_EQ(Card(SkinType::TheGoat).GetPriceText(), "4.8k");
    EXPECT_EQ(Card(SkinType::TheFrog).GetPriceText(), "15.0k");
}

// Buying through the card's button: with coins covering the price exactly the skin is owned,
// stored and left unequipped with 0 coins; one coin short nothing changes at all. The price and
// the skin are stored together.
TEST_F(ShopUIControllerTest, BuyingTakesThePriceOnlyWhenTheCoinsCoverIt) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    const Case cases[] = {
        {4800, true, 0}, {4799, false, 4799}, {0, false, 0}, {20000, true, 15200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        engine::Prefs::Current().SetInt("CurrencyCoins", c.coins);
        gameManager->SyncValues();
        shop->InitializeSkinShop();
        OpenShop();
        // The price is taken inside held writes that also store the skin.
        std::vector<bool> heldWhenPaid;
        engine::ScopedConnection paid = GameManager::OnCoinsChanged.Subscribe(
            [&](int) { heldWhenPaid.push_back(engine::Prefs::Current().IsHoldingWrites()); });
        Press(ButtonName(SkinType::TheGoat));
        RunFrames(13);
        EXPECT_EQ(heldWhenPaid, c.bought ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(engine::Prefs::Current().IsHoldingWrites());
        EXPECT_EQ(gameManager->GetCoins(), c.coinsAfter);
        EXPECT_EQ(engine::Prefs::Current().GetInt("CurrencyCoins", -1), c.coinsAfter);
        EXPECT_EQ(PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheGoat), c.bought);
        ExpectFace(Card(SkinType::TheGoat), c.bought ? UnlockedFace : LockedFace);
        EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::MatchBox);
        ExpectFace(Card(SkinType::MatchBox), EquippedFace);
        EXPECT_EQ(menu->GetCoinsText(),
                  NumberFormatter::FormatNumber(static_cast<float>(c.coinsAfter)));
        // Back to the menu, the skin for sale again.
        PlayerPrefsManager::SetSkinUnlockedState(SkinType::TheGoat, false);
        Press("Menu_OnMenuButton");
        RunFrames(60);
    }
}

// The locked padlock fades off the button over 0.2 s once the skin is bought.
TEST_F(ShopUIControllerTest, ABoughtSkinsButtonTurnsGreenOverAFifthOfASecond) {
    engine::Prefs::Current().SetInt("CurrencyCoins", 5000);
    gameManager->SyncValues();
    OpenShop();
    Press(ButtonName(SkinType::TheGoat));
    const SkinCard& goat = Card(SkinType::TheGoat);
    EXPECT_FLOAT_EQ(goat.GetLockedButtonAlpha(), 1.0f);
    RunFrames(6);
    EXPECT_GT(goat.GetLockedButtonAlpha(), 0.0f);
    EXPECT_LT(goat.GetLockedButtonAlpha(), 1.0f);
    RunFrames(6);
    EXPECT_FLOAT_EQ(goat.GetLockedButtonAlpha(), 0.0f);
}

// Equipping through the card body or its button moves the check mark, stores the skin and
// survives a new build of the shop; presses on the worn card or a locked body change nothing.
TEST_F(ShopUIControllerTest, EquippingMovesTheCheckMarkAndIsStored) {
    OpenShop();
    Press(CardName(SkinType::TheGoat));   // locked: the body does not buy
    Press(CardName(SkinType::MatchBox));  // already worn
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::MatchBox);
    EXPECT_FALSE(PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheGoat));

    Press(CardName(SkinType::TheHook));
    RunFrames(13);
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::TheHook);
    EXPECT_EQ(shop->GetEquippedCard(), &Card(SkinType::TheHook));
    ExpectFace(Card(SkinType::TheHook), EquippedFace);
    ExpectFace(Card(SkinType::MatchBox), UnlockedFace);

    Press(ButtonName(SkinType::MatchBox));
    RunFrames(13);
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::MatchBox);
    ExpectFace(Card(SkinType::TheHook), UnlockedFace);
    Press(CardName(SkinType::TheHook));

    shop->InitializeSkinShop();
    RunFrames(13);
    EXPECT_EQ(shop->GetEquippedCard(), &Card(SkinType::TheHook));
    ExpectFace(Card(SkinType::TheHook), EquippedFace);
    ExpectFace(Card(SkinType::MatchBox), UnlockedFace);
    int equipped = 0;
    for (const auto& card : shop->GetCards()) {
        equipped += card->GetButtonState() == SkinButtonState::Equipped ? 1 : 0;
    }
    EXPECT_EQ(equipped, 1);
}

// Opening the shop hides the cards and 0.6 s later pops them in 0.2 s apart, each with its
// sound, fading in over 0.3 s and shrinking from 1.5 to 1 over 0.4 s.
TEST_F(ShopUIControllerTest, CardsPopInAFifthOfASecondApart) {
    std::vector<SkinCardData> four = FourSkins();
    four[3].category = ShopCategory::Skins;
    engine::GameObject::Destroy(shop->gameObject());
    RunFrames(1);
    BuildShop(four);
    RunFrames(1);
    Press("Menu_OnShopButton");
    std::vector<int> popFrames;
    int heard = Playing(SoundEffect::UiItemPopIn);
    for (int frame = 1; frame <= 72; ++frame) {
        RunFrames(1);
        const int now = Playing(SoundEffect::UiItemPopIn);
        if (now > heard) {
            popFrames.push_back(frame);
        }
        heard = now;
        if (frame < 36) {
            for (const auto& card : shop->GetCards()) {
                ASSERT_FLOAT_EQ(card->GetOpacity(), 0.0f) << frame;
            }
        }
    }
    EXPECT_EQ(popFrames, (std::vector<int>{36, 48, 60, 72}));
    const SkinCard& last = *shop->GetCards()[3];
    EXPECT_GT(last.GetRoot().localScale().x, 1.4f) << "the fourth card has just begun";
    RunFrames(18);  // 0.3 s: faded in, still shrinking
    EXPECT_FLOAT_EQ(last.GetOpacity(), 1.0f);
    EXPECT_GT(last.GetRoot().localScale().x, 1.0f);
    RunFrames(6);
    EXPECT_FLOAT_EQ(last.GetRoot().localScale().x, 1.0f);
}

// The tabs: a press on the shown category does nothing and is silent; a switch slides both
// panels, ignores presses until it ends, and pops the new panel's cards in.
TEST_F(ShopUIControllerTest, TabsSlideThePanelsOnceAndIgnorePressesMeanwhile) {
    OpenShop();
    EXPECT_EQ(shop->GetActiveCategory(), ShopCategory::Skins);
    const int slides = Playing(SoundEffect::UiPanelSlide);
    Press("skinsShopButton");
    EXPECT_FALSE(shop->IsSwitching());
    EXPECT_EQ(Playing(SoundEffect::UiPanelSlide), slides);

    Press("premiumShopButton");
    EXPECT_EQ(shop->GetActiveCategory(), ShopCategory::Premium);
    EXPECT_TRUE(shop->IsSwitching());
    EXPECT_EQ(Playing(SoundEffect::UiPanelSlide), slides + 1);
    for (const auto& card : shop->GetCards()) {
        EXPECT_FLOAT_EQ(card->GetOpacity(), 0.0f);
    }
    RunFrames(10);
    Press("skinsShopButton");
    EXPECT_EQ(shop->GetActiveCategory(), ShopCategory::Premium);
    const int pops = Playing(SoundEffect::UiItemPopIn);
    RunFrames(8);  // 0.3 s into the 0.6 s slide
    EXPECT_EQ(Playing(SoundEffect::UiItemPopIn), pops + 1);
    RunFrames(19);
    EXPECT_FALSE(shop->IsSwitching());
    EXPECT_FLOAT_EQ(shop->GetPanel(ShopCategory::Premium)->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(shop->GetPanel(ShopCategory::Skins)->anchoredPosition().x, 1080.0f);
    EXPECT_FLOAT_EQ(Card(SkinType::TheFrog).GetOpacity(), 1.0f);

    Press("skinsShopButton");
    RunFrames(40);
    EXPECT_FLOAT_EQ(shop->GetPanel(ShopCategory::Skins)->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(shop->GetPanel(ShopCategory::Premium)->anchoredPosition().x, -1080.0f);
}
