/*
 * Builds figures the way the level look does and checks what comes out: the part tree, the hats,
 * the colour and outline materials, the share of passengers with hats and the seated pose. The
 * tests change a figure through Person or LevelVisualizer and then read the result back from the
 * scene objects, so they cover the link between game state and picture. Where the drawn material
 * or the animation mode matters, frames run on the stage between the change and the check.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/IdleAnimationScript.h"
#include "game/board/Person.h"
#include "game/flow/AppConstants.h"
#include "game/look/HeadwearModels.h"
#include "game/look/LevelLook.h"
#include "game/look/PersonAnimation.h"
#include "game/look/PersonModel.h"
#include "game/presentation/LevelVisualizer.h"
#include "tests/unit/look/LookStage.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

class PersonModelTest : public ::testing::Test {
protected:
    // The colour name is set before ApplyColorToMaterial, which takes no argument and so has to
    // work from what the person already holds.
    Person& MakePerson(ColorName color = ColorName::PastelRed) {
        engine::GameObject& figure = engine::GameObject::Create("Person");
        // 2.4 is the length of the idle cycle in seconds; the first test reads the same number
        // back from the animator.
        Person& person = LevelLook::MakePerson(figure, {2.4f});
        person.SetColorName(color);
        person.ApplyColorToMaterial();
        return person;
    }

    // Follows a slash-separated path below root. A path that leads nowhere gives null, so a test
    // can assert on the absent part instead of dereferencing it.
    static engine::GameObject* Find(engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }

    // GoogleTest builds a new fixture for each test, so the stage is ready before the body makes
    // its first object and no figure carries over to the next test.
    LookStage stage;
};

TEST_F(PersonModelTest, AFigureHasEveryPartItsPersonAndAnimationNeed) {
    Person& person = MakePerson();
    engine::GameObject& root = person.gameObject();
    for (const char* path :
         {"Model", "Model/Body", "Model/Body/Head", "Model/Body/Head/Face", "Model/Body/ArmLeft",
          "Model/Body/ArmRight", "Model/Body/LegLeft", "Model/Body/LegRight", "Shadow"}) {
        EXPECT_NE(Find(root, path), nullptr) << path;
    }
    engine::GameObject* model = Find(root, "Model");
    EXPECT_EQ(person.GetAnimator(), model->GetComponent<Animator>());
    EXPECT_FLOAT_EQ(person.GetAnimator()->idleCycleSeconds(), 2.4f);
    EXPECT_NE(model->GetComponent<PersonAnimation>(), nullptr);
    EXPECT_NE(model->GetComponent<IdleAnimationScript>(), nullptr);
    // The face and the hats are not among the six: in the outline test the listed renderers take
    // the person's colour and the outline, while the hat stays white and the face has no outline.
    EXPECT_EQ(person.GetRenderers().size(), 6u);
    // OnlyTheWornHatShows puts on hat 2, so at least three models must exist for that index to be
    // valid.
    ASSERT_GE(person.GetHeadWearCount(), 3);
    EXPECT_EQ(person.GetHeadWearCount(), HeadwearModels::Count);
    for (int i = 0; i < person.GetHeadWearCount(); ++i) {
        engine::GameObject* hat =
            Find(root, "Model/Body/Head/" + std::string(HeadwearModels::Name(i)));
        ASSERT_NE(hat, nullptr) << i;
        // A figure carries one child object for each hat from the start, switched off; wearing a
        // hat is a matter of activating the right one.
        EXPECT_FALSE(hat->activeSelf()) << i;
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*HeadwearModels::Mesh(i)), 0) << i;
    }
    auto* shadow = Find(root, "Shadow")->GetComponent<engine::BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->size(), PersonModel::ShadowSize);
    // Switching the shadow off deactivates the whole Shadow object, so the check looks at the
    // object and not at the BlobShadow component.
    person.SetShadowState(false);
    EXPECT_FALSE(Find(root, "Shadow")->activeSelf());
    // Valid hat indices run from 0 to Count - 1. The first index on either side must give null,
    // not a read outside the table.
    EXPECT_EQ(HeadwearModels::Mesh(HeadwearModels::Count), nullptr);
    EXPECT_EQ(HeadwearModels::Mesh(-1), nullptr);
}

TEST_F(PersonModelTest, OnlyTheWornHatShows) {
    Person& person = MakePerson();
    engine::GameObject& head = *Find(person.gameObject(), "Model/Body/Head");
    // Gathers the names of all active hats, so comparing with a one-element set fails both when
    // the right hat is hidden and when a second one is still showing.
    auto shown = [&] {
        std::set<std::string> names;
        for (int i = 0; i < HeadwearModels::Count; ++i) {
            engine::GameObject* hat = Find(head, std::string(HeadwearModels::Name(i)));
            if (hat->activeSelf()) {
                names.insert(hat->name());
            }
        }
        return names;
    };
    person.SetHeadWear(2);
    EXPECT_EQ(shown(), std::set<std::string>{std::string(HeadwearModels::Name(2))});
    // Going straight from hat 2 to hat 0 shows that the old hat is taken off without an explicit
    // reset; -1 then leaves the head bare.
    person.SetHeadWear(0);
    EXPECT_EQ(shown(), std::set<std::string>{std::string(HeadwearModels::Name(0))});
    person.SetHeadWear(-1);
    EXPECT_TRUE(shown().empty());
}

// The outline lives on the figure's own material copy: switching it never touches the templates
// or another figure, the hat follows the body, and the face never gets one.
TEST_F(PersonModelTest, TheOutlineIsSwitchedOnTheFiguresOwnMaterialCopy) {
    Person& outlined = MakePerson(ColorName::SkyBlue);
    // Both figures have the same colour on purpose: if they shared one material, the outline of
    // the first would show up on the second.
    Person& plain = MakePerson(ColorName::SkyBlue);
    outlined.SetHeadWear(1);
    stage.Frames(1);
    outlined.SetMovable(true);
    stage.Frames(1);
    const engine::Color expected =
        Person::GetOutlineColor(stage.game->GetColor(ColorName::SkyBlue));
    for (const auto& renderer : outlined.GetRenderers()) {
        const engine::Material* shown = renderer->drawnMaterial(0);
        EXPECT_FLOAT_EQ(shown->GetFloat(engine::Material::OutlineWidthId),
                        AppConstants::OutlineWidth);
        EXPECT_EQ(shown->GetColor(engine::Material::OutlineColorId), expected);
        EXPECT_EQ(shown->color(), stage.game->GetColor(ColorName::SkyBlue));
    }
    for (const auto& renderer : plain.GetRenderers()) {
        EXPECT_FLOAT_EQ(renderer->drawnMaterial(0)->GetFloat(engine::Material::OutlineWidthId),
                        0.0f);
    }
    auto* hat =
        Find(outlined.gameObject(), "Model/Body/Head/" + std::string(HeadwearModels::Name(1)))
            ->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(hat->drawnMaterial(0)->GetFloat(engine::Material::OutlineWidthId),
                    AppConstants::OutlineWidth);
    EXPECT_EQ(hat->drawnMaterial(0)->GetColor(engine::Material::OutlineColorId), expected);
    // The hat keeps its own colours.
    EXPECT_EQ(hat->drawnMaterial(0)->color(), engine::Color::White());
    auto* face =
        Find(outlined.gameObject(), "Model/Body/Head/Face")->GetComponent<engine::MeshRenderer>();
    // The face is drawn on the same head as the hat but stays at width 0 while the figure is
    // movable.
    EXPECT_FLOAT_EQ(face->drawnMaterial(0)->GetFloat(engine::Material::OutlineWidthId), 0.0f);

    outlined.SetMovable(false);
    stage.Frames(1);
    for (const auto& renderer : outlined.GetRenderers()) {
        EXPECT_FLOAT_EQ(renderer->drawnMaterial(0)->GetFloat(engine::Material::OutlineWidthId),
                        0.0f);
    }
    EXPECT_FLOAT_EQ(hat->drawnMaterial(0)->GetFloat(engine::Material::OutlineWidthId), 0.0f);
}

TEST_F(PersonModelTest, BoardPassengersWearAHatAsOftenAsTheTuningSays) {
    engine::GameObject& object = engine::GameObject::Create("LevelVisualizer");
    LevelVisualizer& visualizer = object.AddComponent<LevelVisualizer>();
    const ObjectTemplate figure = LevelLook::Templates({}).personPrefab;
    constexpr int figures = 1000;
    // Seeds the generator, dresses a fresh figure 1000 times and returns the hat index of each
    // one, negative for a bare head. Seeding inside the lambda makes two calls with one seed
    // comparable.
    auto roll = [&](std::uint32_t seed) {
        engine::Random::Seed(seed);
        std::vector<int> hats;
        for (int i = 0; i < figures; ++i) {
            engine::GameObject& made =
                figure.Instantiate(engine::Vectors::Zero, engine::Quaternions::Identity);
            Person* person = made.GetComponent<Person>();
            visualizer.HandleHeadwear(*person);
            hats.push_back(person->GetActiveHeadwear());
            engine::GameObject::Destroy(made);
        }
        stage.Frames(1);
        return hats;
    };
    const std::vector<int> hats = roll(2024);
    int worn = 0;
    std::set<int> kinds;
    for (int hat : hats) {
        if (hat >= 0) {
            ++worn;
            kinds.insert(hat);
        }
    }
    // 10 % of 1000, within three standard deviations.
    const double expected = AppConstants::HeadWearProbability * figures;
    // With a probability of 0.1 the expected count is 100 and the standard deviation is sqrt(100 *
    // 0.9), about 9.5, so counts from 72 to 128 pass.
    EXPECT_NEAR(worn, expected,
                3.0 * std::sqrt(expected * (1.0 - AppConstants::HeadWearProbability)));
    // Around a hundred worn hats are enough for each kind to turn up at least once; a kind that
    // can't be picked makes the set too small.
    EXPECT_EQ(static_cast<int>(kinds.size()), HeadwearModels::Count);
    // The same seed must give the same hats in the same order, which fails if the choice draws on
    // anything besides the seeded generator.
    EXPECT_EQ(roll(2024), hats);
}

TEST_F(PersonModelTest, ASeatedRiderHasNoShadowAndSits) {
    engine::GameObject& rider = engine::GameObject::Create("Rider");
    PersonFigure figure = PersonModel::BuildSeated(rider, LevelLook::Detail({}));
    EXPECT_FALSE(figure.parts.shadowGroup);
    EXPECT_EQ(rider.transform().Find("Shadow"), nullptr);
    ASSERT_TRUE(figure.animation);
    EXPECT_TRUE(figure.animation->IsSeated());
    // IsSeated already holds right after building. The frames let the animation update, to show
    // that it stays seated instead of falling back to a standing mode.
    stage.Frames(2);
    EXPECT_EQ(figure.animation->CurrentMode(), PersonAnimation::Mode::Seated);
}

}  // namespace
