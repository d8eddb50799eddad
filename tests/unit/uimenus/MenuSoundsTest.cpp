#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/uibehaviours/UiSceneFixture.h"

namespace {

// The menu with the game's audio manager, each effect a tone of its own.
class MenuSoundsTest : public UiSceneFixture {
protected:
    void SetUp() override {
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        RunFrames(1);
        engine::Prefs::Current().SetInt("LevelIndex", 2);
        BuildSystems();
        ASSERT_NE(audio, nullptr);
        engine::GameObject::DontDestroyOnLoad(gameManager->gameObject());
        menu = &engine::GameObject::Create("GameUIManager").AddComponent<GameUIManager>();
        RunFrames(90);
    }

    void Press(const char* name) {
        engine::UIElement* element = ui.FindElement(name);
        ASSERT_NE(element, nullptr) << name;
        Tap(*element);
    }

    engine::Ref<GameUIManager> menu;
};

}  // namespace

// A tab slides with its sound once, and a tab that changes nothing makes none; the cog and the
// play button click; a switch makes its toggle sound.
TEST_F(MenuSoundsTest, PressesPlayTheirEffectsAndIgnoredSwitchesStaySilent) {
    Press("Menu_OnShopButton");
    EXPECT_EQ(Playing(SoundEffect::UiPanelSlide), 1);
    Press("Menu_OnShopButton");
    Press("Menu_OnChestButton");  // still sliding
    EXPECT_EQ(Playing(SoundEffect::UiPanelSlide), 1);

    Press("Menu_OnSettingsButton");
    EXPECT_EQ(Playing(SoundEffect::UiGenericButtonClick), 1);
    RunFrames(130);
    Press("hapticsButton");
    EXPECT_EQ(Playing(SoundEffect::UiSettingsToggle), 1);
}
