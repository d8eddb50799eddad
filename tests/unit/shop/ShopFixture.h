#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/meta/SkinCardData.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/ShopUIController.h"
#include "tests/unit/uibehaviours/UiSceneFixture.h"

// A returning player's menu with the shop built from a skin list, the game's audio manager
// (each effect its own tone) and the manual clock at 60 frames a second.
class ShopFixture : public UiSceneFixture {
protected:
    static constexpr int FadeFrames = 90;
    // The page slide to the shop (0.8 s) and the last of four pop-ins (0.6 s + 0.6 s + 0.4 s).
    static constexpr int OpenFrames = 100;

    // Three skins on the skins panel, one of them owned from the start, and one premium skin.
    static std::vector<SkinCardData> FourSkins() {
        return {{true, SkinType::MatchBox, 0, "Matchbox", ShopCategory::Skins},
                {false, SkinType::TheGoat, 4800, "Billy Goat", ShopCategory::Skins},
                {true, SkinType::TheHook, 9600, "Pirate Hook", ShopCategory::Skins},
                {false, SkinType::TheFrog, 15000, "Lily Frog", ShopCategory::Premium}};
    }

    void SetUp() override { Start(FourSkins()); }

    void Start(std::vector<SkinCardData> skins, int coins = -1) {
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        RunFrames(1);
        engine::Prefs::Current().SetInt("LevelIndex", 2);
        if (coins >= 0) {
            engine::Prefs::Current().SetInt("CurrencyCoins", coins);
        }
        BuildSystems();
        ASSERT_NE(audio, nullptr);
        engine::GameObject::DontDestroyOnLoad(gameManager->gameObject());
        menu = &engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
        BuildShop(std::move(skins));
        RunFrames(FadeFrames);
    }

    void BuildShop(std::vector<SkinCardData> skins) {
        shop = &engine::GameObject::Create("ShopUIController")
                    .AddComponent<ShopUIController>(std::move(skins),
                                                    menu->GetMenuPages().GetShopPage());
        menu->SetShopManager(shop.get());
    }

    void Press(const std::string& name) {
        engine::UIElement* element = ui.FindElement(name);
        ASSERT_NE(element, nullptr) << name;
        Tap(*element);
    }

    void OpenShop() {
        Press("Menu_OnShopButton");
        RunFrames(OpenFrames);
    }

    SkinCard& Card(SkinType skin) {
        SkinCard* card = shop->FindCard(skin);
        EXPECT_NE(card, nullptr) << SkinTypeName(skin);
        return *card;
    }

    static std::string CardName(SkinType skin) { return "SkinCard_" + SkinTypeName(skin); }
    static std::string ButtonName(SkinType skin) { return "SkinButton_" + SkinTypeName(skin); }

    engine::Ref<GameUIManager> menu;
    engine::Ref<ShopUIController> shop;
};
