/*
 * Checks the colour-blind prints on figures and cars: when they show, which mesh and ink they
 * carry, and how far shapes and inks differ. The first two tests drive a live stage, where
 * UpdateColorBlindMarkers switches the prints and calls such as SetColorName, ResetVehicle and
 * SetHeadWear change what they should show, with Frames run before a changed print is read. Meshes
 * and inks are compared by pointer, so MarkerMeshes and LookMaterials must hand out the same
 * object for the same request. The last test builds no figure or car and goes through the colours
 * and meshes directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/board/ColorsConfigLoader.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/look/ColorMarker.h"
#include "game/look/HeadwearModels.h"
#include "game/look/LevelLook.h"
#include "game/look/LookMaterials.h"
#include "game/look/LookPalette.h"
#include "game/look/MarkerMeshes.h"
#include "game/look/MarkerShapes.h"
#include "tests/unit/look/LookStage.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

// The colours the shape and ink test walks through; ColorName::Null is left out because it has no
// shape. A colour missing here would go unchecked.
constexpr ColorName Colors[] = {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                ColorName::Yellow,    ColorName::Orange,     ColorName::DeepBlue,
                                ColorName::Violet,    ColorName::BabyPink,   ColorName::AquaGreen,
                                ColorName::White};

class ColorMarkerTest : public ::testing::Test {
protected:
    // Builds a figure with its colour already set and applied, as a starting point for the tests.
    // No frame is run here, so the caller steps the stage before reading the prints.
    Person& MakePerson(ColorName color) {
        engine::GameObject& figure = engine::GameObject::Create("Person");
        Person& person = LevelLook::MakePerson(figure, {2.0f});
        person.SetColorName(color);
        person.ApplyColorToMaterial();
        return person;
    }

    // The path is relative to root, and the object there must carry a MeshRenderer. It has to work
    // for hidden prints as well, since the tests fetch them while the markers are off.
    static engine::MeshRenderer& Print(engine::GameObject& root, const std::string& path) {
        return *root.transform().Find(path)->gameObject().GetComponent<engine::MeshRenderer>();
    }
    static engine::MeshRenderer& ShirtPrint(Person& person) {
        return Print(person.gameObject(), "Model/Body/Print");
    }
    static engine::MeshRenderer& HeadPrint(Person& person) {
        return Print(person.gameObject(), "Model/Body/Head/Print");
    }
    // Asks for the state in the whole hierarchy, so a print switched off through one of its
    // parents also counts as hidden.
    static bool Shows(const engine::MeshRenderer& print) {
        return print.gameObject().activeInHierarchy();
    }

    LookStage stage;
};

TEST_F(ColorMarkerTest, TheSwitchShowsAndHidesThePrintsAtOnceOnFiguresAndCars) {
    Person& person = MakePerson(ColorName::SkyBlue);
    engine::GameObject& car = LevelLook::BuildCar(nullptr, 0);
    stage.Frames(2);
    car.GetComponent<Vehicle>()->ResetVehicle(ColorName::AquaGreen);
    stage.Frames(1);
    engine::MeshRenderer& plate = Print(car, "Plate");
    EXPECT_FALSE(Shows(ShirtPrint(person)));
    EXPECT_FALSE(Shows(HeadPrint(person)));
    EXPECT_FALSE(Shows(plate));

    // No frame runs between the switch and the checks: the prints must react within this call, not
    // on the next update.
    stage.game->UpdateColorBlindMarkers(true);
    ASSERT_TRUE(Shows(ShirtPrint(person)));
    ASSERT_TRUE(Shows(HeadPrint(person)));
    ASSERT_TRUE(Shows(plate));
    EXPECT_EQ(ShirtPrint(person).mesh(), MarkerMeshes::Shirt(ColorName::SkyBlue));
    EXPECT_EQ(HeadPrint(person).mesh(), MarkerMeshes::Head(ColorName::SkyBlue, -1));
    EXPECT_EQ(plate.mesh(), MarkerMeshes::Plate(ColorName::AquaGreen));
    // The plaque is painted in the car's colour, its print in the ink that stands out from it.
    EXPECT_EQ(plate.drawnMaterial(1)->GetColor(engine::Material::ColorId),
              stage.game->GetColor(ColorName::AquaGreen));
    // Slot 0 of the plaque holds the ink of the print and slot 1 the car's paint.
    EXPECT_EQ(plate.sharedMaterial(0),
              LookMaterials::MarkerInk(stage.game->GetColor(ColorName::AquaGreen)));

    // A figure made while the markers are on shows its print from the start.
    Person& later = MakePerson(ColorName::Violet);
    stage.Frames(1);
    EXPECT_TRUE(Shows(HeadPrint(later)));

    // The way back must be immediate too, and it must reach the figure that was made after the
    // markers went on.
    stage.game->UpdateColorBlindMarkers(false);
    for (const engine::MeshRenderer* print :
         {&ShirtPrint(person), &HeadPrint(person), &HeadPrint(later), &plate}) {
        EXPECT_FALSE(Shows(*print));
    }
}

TEST_F(ColorMarkerTest, PrintsFollowARepaintAHatAndNoColour) {
    // Here the markers are on before the figure and the car exist, the reverse of the order in the
    // test above.
    stage.game->UpdateColorBlindMarkers(true);
    Person& person = MakePerson(ColorName::Yellow);
    engine::GameObject& car = LevelLook::BuildCar(nullptr, 1);
    stage.Frames(2);
    Vehicle& vehicle = *car.GetComponent<Vehicle>();

    // A car comes back for another colour; a passenger takes another's colour.
    vehicle.ResetVehicle(ColorName::DeepBlue);
    // ApplyColorToMaterial is not called this time: the print must follow the colour name alone by
    // the next frame.
    person.SetColorName(ColorName::PastelRed);
    stage.Frames(1);
    engine::MeshRenderer& plate = Print(car, "Plate");
    EXPECT_EQ(plate.mesh(), MarkerMeshes::Plate(ColorName::DeepBlue));
    EXPECT_EQ(plate.drawnMaterial(1)->GetColor(engine::Material::ColorId),
              stage.game->GetColor(ColorName::DeepBlue));
    EXPECT_EQ(ShirtPrint(person).mesh(), MarkerMeshes::Shirt(ColorName::PastelRed));

    // The top hat hides the head: the print moves onto it, in ink that stands out from the hat.
    person.SetHeadWear(2);
    stage.Frames(1);
    EXPECT_EQ(HeadPrint(person).mesh(), MarkerMeshes::Head(ColorName::PastelRed, 2));
    EXPECT_EQ(HeadPrint(person).sharedMaterial(0), LookMaterials::MarkerInk(LookPalette::TopHat));
    // Guards the check above. If the hat and the pastel red called for the same ink, that check
    // would pass even with the ink still chosen for the head.
    EXPECT_NE(LookMaterials::MarkerInk(LookPalette::TopHat),
              LookMaterials::MarkerInk(stage.game->GetColor(ColorName::PastelRed)));
    // −1 means a bare head, so the print must move back from the hat.
    person.SetHeadWear(-1);
    stage.Frames(1);
    EXPECT_EQ(HeadPrint(person).mesh(), MarkerMeshes::Head(ColorName::PastelRed, -1));

    // An empty car has no colour and so no plaque.
    vehicle.ResetVehicle(ColorName::Null);
    stage.Frames(1);
    EXPECT_FALSE(Shows(plate));
}

TEST_F(ColorMarkerTest, EveryColourHasItsOwnShapeInInkThatStandsOutFromIt) {
    // The inks are judged against the colours in the game's own content file.
    const ColorsConfig table =
        ColorsConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/colors.json").config;
    std::set<std::string_view> names;
    for (ColorName color : Colors) {
        // Two colours sharing a shape name would leave nine names for ten colours and fail the
        // size check after the loop.
        names.insert(MarkerShapes::Name(color));
        const engine::Color base = table.GetColor(color);
        const engine::Color ink = LookMaterials::MarkerInk(base)->color();
        // Works on brightness alone. For a base of luma 0.5 the ink must be below 0.15 or above
        // 0.85; for one of 0.3 it can only be lighter, above 0.65.
        EXPECT_GT(std::fabs(LookMaterials::Luma(ink) - LookMaterials::Luma(base)), 0.35f)
            << NameOf(color);
        // Starts at −1 to cover the bare head, then takes every hat in turn.
        for (int hat = -1; hat < HeadwearModels::Count; ++hat) {
            const auto& mesh = *MarkerMeshes::Head(color, hat);
            EXPECT_GT(mesh.triangleCount(), 0u);
            EXPECT_EQ(MeshChecks::MisWoundTriangles(mesh), 0) << NameOf(color) << " hat " << hat;
        }
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*MarkerMeshes::Shirt(color)), 0);
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*MarkerMeshes::Plate(color)), 0);
    }
    EXPECT_EQ(names.size(), std::size(Colors));
    EXPECT_FALSE(names.contains(""));
    EXPECT_TRUE(MarkerShapes::Pieces(ColorName::Null).empty());
    // A value outside the enum must give an empty list, just like Null.
    EXPECT_TRUE(MarkerShapes::Pieces(static_cast<ColorName>(99)).empty());
    // The plaque faces the camera, which looks down from the player's side (−z).
    const auto& plate = *MarkerMeshes::Plate(ColorName::Yellow);
    // The normal of the first indexed vertex stands for the whole plaque.
    const engine::Vector3 facing = plate.vertices()[plate.indices().front()].normal;
    EXPECT_GT(facing.y, 0.3f);
    EXPECT_LT(facing.z, -0.6f);
}

}  // namespace
