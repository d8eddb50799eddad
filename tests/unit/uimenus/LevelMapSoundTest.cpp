#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/look/LevelMapModels.h"
#include "game/meta/LevelScroller.h"
#include "tests/unit/uibehaviours/UiSceneFixture.h"

namespace {

// The map of a player at level 4 beside the game's audio manager.
class LevelMapSoundTest : public UiSceneFixture {
protected:
    void SetUp() override {
        engine::Prefs::Current().SetInt("LevelIndex", 3);
        BuildSystems();
        ASSERT_NE(audio, nullptr);
        map = &engine::GameObject::Create("LevelMap").AddComponent<LevelScroller>();
        map->SetLevelBlockPrefab(&LevelMapModels::BuildBlock);
        RunFrames(1);
        map->InitializeLevelMap(12);
    }

    LevelScroller* map = nullptr;
};

// The build's own selection and a tap on a locked node are silent; a tap that selects plays
// the effect once, also on the node already selected.
TEST_F(LevelMapSoundTest, OnlyATapThatSelectsPlaysTheSelectionSound) {
    EXPECT_EQ(Playing(SoundEffect::LevelNodeSelect), 0);
    map->HandleNodeSelect(map->FindNode(9));
    EXPECT_EQ(Playing(SoundEffect::LevelNodeSelect), 0);
    map->HandleNodeSelect(map->FindNode(2));
    EXPECT_EQ(Playing(SoundEffect::LevelNodeSelect), 1);
    map->HandleNodeSelect(map->FindNode(2));
    EXPECT_EQ(Playing(SoundEffect::LevelNodeSelect), 2);
}

}  // namespace
