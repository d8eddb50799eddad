/*
 * Builds cars with LevelLook::BuildCar and checks both what is built and what Vehicle later does
 * with it. The fixture's LookStage supplies the game and steps it with Frames, and one car is
 * ready before any frame has run. The first test reads that car untouched, while the painting
 * tests step a frame and then call SetVisuals and ResetVehicle. Paint is read through
 * drawnMaterial, where Vehicle's colour shows, and a model's own materials through sharedMaterial.
 * The test of the waiting distance uses static CarModels measures and the scene file instead of
 * the built car.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/look/CarModels.h"
#include "game/look/LevelLook.h"
#include "game/look/LookMaterials.h"
#include "game/presentation/SceneSettingsLoader.h"
#include "tests/unit/look/LookStage.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

class CarModelsTest : public ::testing::Test {
protected:
    // The stage member is already constructed when this body runs, so the car is built with the
    // game in place. The 4 ends up in the object's name, "Vehicle4".
    CarModelsTest() {
        car = &LevelLook::BuildCar(nullptr, 4);
        vehicle = car->GetComponent<Vehicle>();
    }

    // Relies on every skin having a child named exactly as CarModels::Name gives it. Hidden skins
    // are looked up this way too, so the lookup must not depend on a model being active.
    engine::GameObject& Skin(SkinType skin) const {
        return car->transform().Find(std::string(CarModels::Name(skin)))->gameObject();
    }

    // Declared first so that it outlives the two plain pointers below, which borrow from the car
    // and own nothing.
    LookStage stage;
    engine::GameObject* car = nullptr;
    Vehicle* vehicle = nullptr;
};

TEST_F(CarModelsTest, ACarHasFourSkinsThreeSeatsAndItsVehicle) {
    EXPECT_EQ(car->name(), "Vehicle4");
    ASSERT_NE(vehicle, nullptr);
    // Collects mesh addresses: if two skins shared a mesh, the set would end up smaller than
    // SkinTypeCount.
    std::set<const engine::Mesh*> meshes;
    for (int i = 0; i < SkinTypeCount; ++i) {
        const auto skin = static_cast<SkinType>(i);
        engine::GameObject& model = Skin(skin);
        auto* renderer = model.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << CarModels::Name(skin);
        // Slot 0 the fixed parts, slot 1 the paint the Vehicle replaces, slot 2 the trim.
        EXPECT_EQ(renderer->mesh()->subMeshes().size(), 3u) << CarModels::Name(skin);
        EXPECT_EQ(renderer->materialCount(), 3u);
        EXPECT_EQ(renderer->sharedMaterial(0), LookMaterials::Painted());
        EXPECT_EQ(renderer->sharedMaterial(2)->color(), CarModels::DefaultTrims()[i]);
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*renderer->mesh()), 0) << CarModels::Name(skin);
        // No SetVisuals call has been made yet, so this pins the skin a car shows by default.
        EXPECT_EQ(model.activeSelf(), skin == SkinType::MatchBox);
        meshes.insert(renderer->mesh().get());
    }
    EXPECT_EQ(meshes.size(), static_cast<std::size_t>(SkinTypeCount));
    for (int i = 0; i < CarModels::SeatCount; ++i) {
        engine::Transform* seat = car->transform().Find("Seat" + std::to_string(i));
        ASSERT_NE(seat, nullptr);
        EXPECT_FLOAT_EQ(seat->localPosition().x, CarModels::SeatX[static_cast<std::size_t>(i)]);
        ASSERT_NE(seat->Find("Rider"), nullptr);
        EXPECT_NE(seat->Find("Rider")->gameObject().GetComponent<Person>(), nullptr);
    }
    EXPECT_NE(car->transform().Find("Shadow")->gameObject().GetComponent<engine::BlobShadow>(),
              nullptr);
}

// The next car waits behind the platform car at its skin's waiting spot (content/scene.json);
// the two must not overlap, whatever the skin.
TEST_F(CarModelsTest, AWaitingCarNeverTouchesThePlatformCar) {
    // The macro and the literal join into one path at compile time, so the test reads the game's
    // real scene file whatever directory it runs from.
    auto loaded = SceneSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/scene.json");
    ASSERT_TRUE(loaded.Ok());
    const auto& track = loaded.settings.vehicleQueue;
    for (int i = 0; i < SkinTypeCount; ++i) {
        const auto skin = static_cast<SkinType>(i);
        // Cars line up along x with the waiting one on the lower side, and a car's ends are
        // offsets from its position. Both ends use the same skin. If the platform car's back were
        // at −1.5, the waiting car's front would have to stay below −1.6 to keep the 0.1 gap.
        const float waitingFront =
            track.waitingPositions[static_cast<std::size_t>(i)].x + CarModels::Front(skin);
        const float platformBack = track.readyPos.x + CarModels::Back(skin);
        EXPECT_LT(waitingFront, platformBack - 0.1f) << CarModels::Name(skin);
        // Wheels on the rails, nothing below them.
        EXPECT_NEAR(CarModels::SkinMesh(skin)->boundsMin().y, 0.0f, 0.01f) << CarModels::Name(skin);
    }
}

TEST_F(CarModelsTest, TheVehicleShowsOneSkinAndPaintsBodyAndRiders) {
    // The vehicle has to be initialised before it is given a skin and a colour, and a frame brings
    // that about.
    stage.Frames(1);
    ASSERT_TRUE(vehicle->IsInitialized());
    for (const auto& rider : vehicle->GetPassengers()) {
        EXPECT_FALSE(rider->gameObject().activeSelf());
    }
    ASSERT_TRUE(vehicle->SetVisuals(SkinType::TheFrog));
    ASSERT_TRUE(vehicle->ResetVehicle(ColorName::Violet));
    const engine::Color violet = stage.game->GetColor(ColorName::Violet);
    // The paint is expected on all skins, hidden ones included, although just one model is active.
    for (int i = 0; i < SkinTypeCount; ++i) {
        const auto skin = static_cast<SkinType>(i);
        EXPECT_EQ(Skin(skin).activeSelf(), skin == SkinType::TheFrog) << CarModels::Name(skin);
        auto* renderer = Skin(skin).GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->drawnMaterial(1)->color(), violet);
        // The fixed parts keep their own colours.
        EXPECT_EQ(renderer->drawnMaterial(0)->color(), engine::Color::White());
    }
    // The argument is the rider's headwear, as the check on GetActiveHeadwear shows. The first
    // passenger takes entry 0 of the list, and entry 1 must stay hidden.
    vehicle->AddPassenger(3);
    stage.Frames(30);
    Person& rider = *vehicle->GetPassengers()[0];
    EXPECT_TRUE(rider.gameObject().activeSelf());
    EXPECT_EQ(rider.GetActiveHeadwear(), 3);
    for (const auto& renderer : rider.GetRenderers()) {
        EXPECT_EQ(renderer->drawnMaterial(0)->color(), violet);
    }
    EXPECT_FALSE(vehicle->GetPassengers()[1]->gameObject().activeSelf());
}

// The skin list's trims: every car of a skin shares one trim material in the listed colour, and
// painting a car for its passengers' colour leaves the trim as it is.
TEST_F(CarModelsTest, TheTrimsPaintTheThirdSlotOfEveryCarAlike) {
    stage.Frames(1);
    // A copy, so changing one trim here leaves the defaults intact for the comparison at the end
    // of the test.
    CarTrims trims = CarModels::DefaultTrims();
    const engine::Color gold(0.96f, 0.76f, 0.26f);
    trims[static_cast<std::size_t>(SkinType::TheHook)] = gold;
    engine::GameObject& first = LevelLook::BuildCar(nullptr, 5, trims);
    engine::GameObject& second = LevelLook::BuildCar(nullptr, 6, trims);
    stage.Frames(1);
    auto hook = [](engine::GameObject& car) {
        return car.transform().Find("TheHook")->gameObject().GetComponent<engine::MeshRenderer>();
    };
    // Compares the material pointers, not just their colours: two separate gold materials would
    // fail.
    EXPECT_EQ(hook(first)->sharedMaterial(2), hook(second)->sharedMaterial(2));
    EXPECT_EQ(hook(first)->sharedMaterial(2)->color(), gold);
    Vehicle& painted = *first.GetComponent<Vehicle>();
    ASSERT_TRUE(painted.SetVisuals(SkinType::TheHook));
    ASSERT_TRUE(painted.ResetVehicle(ColorName::Violet));
    EXPECT_EQ(hook(first)->drawnMaterial(1)->color(), stage.game->GetColor(ColorName::Violet));
    // Read after the repaint, so this shows that ResetVehicle changed slot 1 and left slot 2
    // alone.
    EXPECT_EQ(hook(first)->drawnMaterial(2)->color(), gold);
    // The other skins keep the look's own trims.
    auto goat =
        first.transform().Find("TheGoat")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(goat->sharedMaterial(2)->color(),
              CarModels::DefaultTrims()[static_cast<std::size_t>(SkinType::TheGoat)]);
}

}  // namespace
