/*
 * Checks a single figure on a loaded one-row board: its colours and outline, headwear, walking and
 * moving, and its float and idle poses. The fixture loads the level and fetches the figure, and
 * the tests then call it directly and let frames pass where a movement or blend needs time.
 * Several tests repeat a call while the first is still running, because the figure must keep to
 * the first one.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Log.h"
#include "engine/math/Hsv.h"
#include "engine/render/Material.h"
#include "game/board/IdleAnimationScript.h"
#include "game/look/HeadwearModels.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// The figure stands at (0,0) with two free cells to its right, which gives the move test somewhere
// to send it.
class PersonTest : public ::testing::Test {
protected:
    PersonTest() : world({LevelText::Level({"R.."}, {ColorName::PastelRed})}) {
        world.Load(0);
        person = world.PersonAt(0, 0);
    }

    RulesWorld world;
    Person* person = nullptr;
};

TEST(PersonOutline, KeepsTheHueAtFullSaturationAndLowValue) {
    struct Case {
        engine::Color in;
        engine::Color out;
    };
    // The outline keeps the hue, with saturation raised to 1 and value set to 0.2: (0.5, 0.5, 1)
    // is a pale blue and gives (0, 0, 0.2). White has no hue and counts as hue 0, so it comes out
    // dark red. Alpha becomes 1 whatever went in.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.2f, 0.0f}},
        {{0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.2f}},
        {{1.0f, 1.0f, 1.0f, 0.3f}, {0.2f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        engine::Color outline = Person::GetOutlineColor(c.in);
        EXPECT_NEAR(outline.r, c.out.r, 1e-4f);
        EXPECT_NEAR(outline.g, c.out.g, 1e-4f);
        EXPECT_NEAR(outline.b, c.out.b, 1e-4f);
        EXPECT_FLOAT_EQ(outline.a, 1.0f);
    }
}

TEST_F(PersonTest, MaterialsCarryTheColourAndTheOutlineFollowsMovability) {
    const engine::Material* normal = person->GetRuntimeNormalMaterial();
    const engine::Material* outline = person->GetRuntimeOutlineMaterial();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(outline, nullptr);
    engine::Color shown = world.game->GetColor(ColorName::PastelRed);
    EXPECT_EQ(normal->GetColor(engine::Material::ColorId), shown);
    EXPECT_EQ(outline->GetColor(engine::Material::ColorId), shown);
    EXPECT_EQ(outline->GetColor(engine::Material::OutlineColorId), Person::GetOutlineColor(shown));
    EXPECT_FLOAT_EQ(outline->GetFloat(engine::Material::OutlineWidthId), 2.0f);
    ASSERT_FALSE(person->GetRenderers().empty());
    EXPECT_TRUE(person->CanMove());
    for (const auto& renderer : person->GetRenderers()) {
        // Pointers are compared, so the renderers must share the figure's own runtime material,
        // not just one that looks the same.
        EXPECT_EQ(renderer->sharedMaterial().get(), outline);
    }
    person->SetMovable(false);
    for (const auto& renderer : person->GetRenderers()) {
        EXPECT_EQ(renderer->sharedMaterial().get(), normal);
    }
}

TEST_F(PersonTest, HeadWearShowsAtMostOneModel) {
    auto shown = [this] {
        int count = 0;
        for (int i = 0; i < person->GetHeadWearCount(); ++i) {
            count += person->transform()
                             .Find("Model/Body/Head/" + std::string(HeadwearModels::Name(i)))
                             ->gameObject()
                             .activeSelf()
                         ? 1
                         : 0;
        }
        return count;
    };
    ASSERT_GE(person->GetHeadWearCount(), 3);
    person->SetHeadWear(2);
    EXPECT_EQ(person->GetActiveHeadwear(), 2);
    EXPECT_EQ(shown(), 1);
    person->SetHeadWear(0);
    EXPECT_EQ(person->GetActiveHeadwear(), 0);
    EXPECT_EQ(shown(), 1);
    for (int invalid : {-1, person->GetHeadWearCount()}) {
        person->SetHeadWear(2);
        // An index outside 0 to count - 1 hides the models but leaves the remembered number at 2,
        // so the active number alone does not tell whether something is shown.
        person->SetHeadWear(invalid);
        EXPECT_EQ(shown(), 0) << invalid;
        EXPECT_EQ(person->GetActiveHeadwear(), 2) << invalid;
    }
}

TEST_F(PersonTest, RepeatedMovesAreRefusedOrIgnored) {
    engine::LogCapture log;
    person->StartWalkAnimation();
    person->StartWalkAnimation();
    EXPECT_TRUE(log.Contains("Already Walking"));
    person->StopWalkAnimation();
    person->StopWalkAnimation();
    EXPECT_TRUE(log.Contains("Already Idle"));

    std::vector<GridNode*> path{&world.Cell(0, 1)};
    person->MoveToTheWaitingLine(path);
    // The first move is still running, so this one is refused with a log line and the figure ends
    // on the first path's cell.
    person->MoveToTheWaitingLine(path);
    EXPECT_TRUE(log.Contains("Sequence not null, returning"));
    world.Frames(31);
    EXPECT_NEAR(person->transform().position().x, world.Cell(0, 1).WorldPosition().x, 1e-4f);

    int arrived = 0;
    engine::Vector3 target{5.0f, 0.0f, 5.0f};
    person->MoveToTheVehicle(target, 0.5f, [&] { ++arrived; });
    // Ignored as a whole, target and callback alike: had it run, the count would reach 10 or 11
    // instead of 1.
    person->MoveToTheVehicle({-5.0f, 0.0f, 0.0f}, 0.1f, [&] { arrived += 10; });
    world.Frames(31);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(glm::length(person->transform().position() - target), 0.0f, 1e-4f);
    // Still ignored after the first vehicle move has arrived; ten frames would be enough for a 0.1
    // s move to add its 10.
    person->MoveToTheVehicle({-5.0f, 0.0f, 0.0f}, 0.1f, [&] { arrived += 10; });
    world.Frames(10);
    EXPECT_EQ(arrived, 1);
}

TEST_F(PersonTest, FloatPoseIsOneOfThree) {
    Animator* animator = person->GetAnimator();
    ASSERT_NE(animator, nullptr);
    // One call shows just one pose, so it is repeated to give the others a chance to turn up.
    for (int i = 0; i < 20; ++i) {
        person->StartFloatAnimation();
        int pose = animator->GetInteger(Animator::StringToHash("Float_Type"));
        EXPECT_GE(pose, 0);
        EXPECT_LE(pose, 2);
        EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Float")));
    }
    person->StopFloatAnimation();
    EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Float")));
}

TEST_F(PersonTest, IdleVariationStaysWithinItsBlendRange) {
    engine::Transform* model = person->transform().Find("Model");
    auto* idle = model->gameObject().GetComponent<IdleAnimationScript>();
    ASSERT_NE(idle, nullptr);
    Animator* animator = person->GetAnimator();
    // Only the calls below end idle cycles.
    animator->SetIdleCycleSeconds(1.0e6f);
    constexpr int Blend = Animator::StringToHash("Idle_Blend");
    for (int i = 0; i < 200; ++i) {
        float before = idle->GetCurrentBlend();
        idle->IdleAnimationEnd();
        EXPECT_TRUE(idle->IsBlending());
        // A second end during a blend must not add another step; the limit of 0.083 on the change
        // below would catch it.
        idle->IdleAnimationEnd();
        world.Frames(37);
        EXPECT_FALSE(idle->IsBlending());
        float after = idle->GetCurrentBlend();
        EXPECT_GE(after, 0.0f);
        // 0.996 is twelve steps of 0.083, and 200 rounds leave ample room to run into either end
        // of the range.
        EXPECT_LE(after, 0.996f);
        EXPECT_LE(std::abs(after - before), 0.083f + 1e-5f);
        EXPECT_NEAR(animator->GetFloat(Blend), after, 1e-5f);
    }
    EXPECT_NEAR(glm::length(model->localPosition()), 0.0f, 1e-5f);
}

}  // namespace
