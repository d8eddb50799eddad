/*
 * Checks how a singleton's instance is registered, searched for, created and cleared. Keeper
 * registers itself through the Awake and OnDestroy hooks, while Loner leaves Instance to search
 * the scene. Asking through Existing or Exists must not create an object, whereas Instance makes
 * one when none is found. The last test applies the same rule to GameManager's colour lookup.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "game/flow/Singleton.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

class Keeper : public engine::Behaviour, public Singleton<Keeper> {
public:
    static constexpr std::string_view TypeName = "Keeper";

protected:
    void Awake() override { HandleOnAwake(this); }
    void OnDestroy() override { HandleOnDestroy(this); }
};

// Registers nothing itself, so Instance has to search for it.
class Loner : public engine::Behaviour, public Singleton<Loner> {
public:
    static constexpr std::string_view TypeName = "Loner";
};

using SingletonTest = FlowFixture;

TEST_F(SingletonTest, InstanceMakesANamedObjectWhenNoneExists) {
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Keeper_Singleton");
    // The second call must return the object made by the first, so the count below stays at 1.
    EXPECT_EQ(Keeper::Instance(), made);
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonTest, InstanceFindsTheSceneObjectAndReportsASecondOne) {
    Loner& first = Make<Loner>("First");
    Make<Loner>("Second");
    // Neither Loner registered itself, so this call does the search, settles on the first one made
    // and logs the error about the second.
    EXPECT_EQ(Loner::Instance(), &first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Theres more than one Loner in the scene."));
    engine::GameObject::Destroy(first.gameObject());
    Frames(1);
}

TEST_F(SingletonTest, ASecondAwakeKeepsTheFirstAndDestroyClearsOnlyItsOwn) {
    Keeper& first = Make<Keeper>("First");
    Keeper& second = Make<Keeper>("Second");
    // Here the error comes from the second object's Awake, before anyone has asked for the
    // instance.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Theres more than one Keeper in the scene."));
    EXPECT_EQ(Keeper::Instance(), &first);

    // The second was never the registered instance, so its OnDestroy must leave the first in
    // place.
    engine::GameObject::Destroy(second.gameObject());
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), &first);

    engine::GameObject::Destroy(first.gameObject());
    Frames(1);
    EXPECT_FALSE(Keeper::Exists());
}

// Destroy takes effect for the instance at once, long before the object's memory goes at the
// end of the frame, and a runtime's instance is no instance in the next.
TEST_F(SingletonTest, ADestroyedInstanceReadsAsAbsentAtOnce) {
    Keeper& first = Make<Keeper>("First");
    engine::GameObject::Destroy(first.gameObject());
    EXPECT_FALSE(Keeper::Exists());
    EXPECT_EQ(Keeper::Existing(), nullptr);
    Keeper* made = Keeper::Instance();
    // Both objects are in memory within this frame, so differing addresses prove that a new one
    // was made.
    EXPECT_NE(made, &first);
    EXPECT_EQ(made->gameObject().name(), "Keeper_Singleton");

    // The replacement is still registered at this point, so the check covers an instance that was
    // never destroyed by hand.
    runtime.reset();
    EXPECT_FALSE(Keeper::Exists());
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    EXPECT_FALSE(Keeper::Exists());
}

TEST_F(SingletonTest, AskingWhetherOneExistsOrForAColourMakesNoObject) {
    EXPECT_EQ(Keeper::Existing(), nullptr);
    // Without a game the lookup falls back to black; going through Instance would have created a
    // GameManager, which the next two checks rule out.
    EXPECT_EQ(GameManager::ColorOf(ColorName::PastelRed), engine::Color::Black());
    EXPECT_FALSE(GameManager::Exists());
    EXPECT_TRUE(engine::FindObjectsOfType<GameManager>(true).empty());

    GameManager& game = MakeGame();
    game.SetColorsConfig(
        ColorsConfig{{LinkedColor{ColorName::PastelRed, engine::Color(1.0f, 0.5f, 0.25f, 1.0f)}}});
    EXPECT_EQ(GameManager::ColorOf(ColorName::PastelRed), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
}

}  // namespace
