/*
 * Sets up figures, cars and board pieces on a bare stage, draws them and compares chosen pixels
 * with the colours they should show. The stage has to exist before the helpers run, because they
 * create scene objects and paint them through its game object. The tests then follow one path:
 * build, run frames, change states, run frames again, aim the camera, shoot, probe. Probe points
 * are offsets from object positions picked for that camera, so moving the camera or reshaping a
 * model can push a probe onto something else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Hsv.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Light.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/flow/AppConstants.h"
#include "game/look/BoardModels.h"
#include "game/look/CarModels.h"
#include "game/look/LevelLook.h"
#include "game/look/TrackModels.h"
#include "game/presentation/Animator.h"
#include "tests/unit/look/LookStage.h"
#include "tests/unit/look/LookWindow.h"

namespace {

// The colour drawn where a world point shows.
engine::Color PixelAt(const engine::Bitmap& image, const engine::Camera& camera,
                      const engine::Vector3& world) {
    // The coordinates are cut to whole pixels and the row is flipped, as screen y grows upwards
    // and image rows grow downwards. There is no range check here, so the point has to lie inside
    // the view.
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    return image.At(static_cast<int>(screen.x), image.height() - 1 - static_cast<int>(screen.y));
}

// The distance runs round the hue circle and is at most 0.5: hues 0.95 and 0.05 are 0.1 apart.
// Saturation and brightness are left out, so shading hardly counts, but for greys and white the
// result means little.
float HueDistance(const engine::Color& a, const engine::Color& b) {
    const float d = std::fabs(engine::Hsv::FromColor(a).h - engine::Hsv::FromColor(b).h);
    return std::min(d, 1.0f - d);
}

constexpr int FloatBool = Animator::StringToHash(AppConstants::Animation_FloatBool);
constexpr int FloatTypeInt = Animator::StringToHash(AppConstants::Animation_FloatTypeInt);
constexpr int IdleBlend = Animator::StringToHash(AppConstants::Animation_IdleBlendFloat);
constexpr int MoveTrigger = Animator::StringToHash(AppConstants::Animation_MoveTrigger);

// The colour name is set first, then put on the material by a separate call. The returned
// reference belongs to the scene, so it must not be used after the stage is gone.
Person& Figure(float x, float z, ColorName color) {
    engine::GameObject& object = engine::GameObject::Create("Figure");
    object.transform().SetPosition({x, 0.0f, z});
    Person& person = LevelLook::MakePerson(object, {2.0f});
    person.SetColorName(color);
    person.ApplyColorToMaterial();
    return person;
}

// Both ends are included: from -0.5 to 4.5 and from -1.5 to 1.5 it lays 6 by 4 tiles.
void Floor(float x0, float x1, float z0, float z1) {
    for (float x = x0; x <= x1; x += 1.0f) {
        for (float z = z0; z <= z1; z += 1.0f) {
            engine::GameObject& tile = engine::GameObject::Create("Tile");
            tile.transform().SetPosition({x, 0.0f, z});
            BoardModels::AddFloorBlock(tile);
        }
    }
}

// Ten figures share one picture, so that idle blends, walking, float poses, hats and outlines can
// be compared side by side. The hue check covers the front row; white, which has no useful hue,
// stands in the back row.
TEST(LookShowcase, Figures) {
    engine::GlRenderer* renderer = LookWindow::Renderer(1600, 900);
    ASSERT_NE(renderer, nullptr);
    LookStage stage;
    Floor(-0.5f, 4.5f, -1.5f, 1.5f);
    const ColorName colors[] = {ColorName::PastelRed,  ColorName::SkyBlue,   ColorName::Yellow,
                                ColorName::LightGreen, ColorName::Violet,    ColorName::Orange,
                                ColorName::BabyPink,   ColorName::AquaGreen, ColorName::DeepBlue,
                                ColorName::White};
    std::vector<Person*> people;
    for (int i = 0; i < 10; ++i) {
        // The first five stand in front at z 0.6, the rest behind them at z -0.8: figure 7 gets x
        // 2 in the back row.
        people.push_back(&Figure(static_cast<float>(i % 5), i < 5 ? 0.6f : -0.8f, colors[i]));
    }
    stage.Frames(2);
    // Figure 0 keeps the default idle, 1 and 2 show the blend at half and full, 3 walks, and 4 to
    // 6 take float types 0 to 2.
    people[1]->GetAnimator()->SetFloat(IdleBlend, 0.5f);
    people[2]->GetAnimator()->SetFloat(IdleBlend, 1.0f);
    people[3]->GetAnimator()->SetTrigger(MoveTrigger);
    for (int type = 0; type < 3; ++type) {
        Animator* animator = people[static_cast<std::size_t>(4 + type)]->GetAnimator();
        animator->SetBool(FloatBool, true);
        animator->SetInteger(FloatTypeInt, type);
    }
    // Hats 0 to 3 go to figures 6 to 9, so figure 6 shows a float pose and a hat together.
    for (int hat = 0; hat < 4; ++hat) {
        people[static_cast<std::size_t>(6 + hat)]->SetHeadWear(hat);
    }
    people[0]->SetOutLine(true);
    people[9]->SetOutLine(true);
    stage.Frames(40);
    stage.LookFrom({2.0f, 3.0f, 6.5f}, {2.0f, 0.3f, -0.1f}, 34.0f);
    const engine::Bitmap image = stage.Shoot(*renderer, "/tmp/look_figures.png");
    ASSERT_FALSE(image.empty());
    // Every passenger shows in its own colour: the body of the front row, seen from the front.
    for (int i = 0; i < 5; ++i) {
        // The camera looks from positive z, so the probe sits 0.2 in front of the figure's middle,
        // at body height.
        const engine::Vector3 chest = people[static_cast<std::size_t>(i)]->transform().position() +
                                      engine::Vector3(0.0f, 0.42f, 0.2f);
        const engine::Color drawn = PixelAt(image, *stage.camera, chest);
        EXPECT_LT(HueDistance(drawn, stage.game->GetColor(colors[i])), 0.06f) << NameOf(colors[i]);
    }
    // The markers are switched on after the colours have been read, so they cannot cover a probed
    // pixel. The second picture is checked for having been written, not for its content.
    stage.game->UpdateColorBlindMarkers(true);
    stage.Frames(1);
    ASSERT_FALSE(stage.Shoot(*renderer, "/tmp/look_markers_figures.png").empty());
}

TEST(LookShowcase, Cars) {
    engine::GlRenderer* renderer = LookWindow::Renderer(1600, 900);
    ASSERT_NE(renderer, nullptr);
    LookStage stage;
    // Indexed by skin number, so the table needs at least as many entries as there are skins.
    const ColorName colors[] = {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                ColorName::Violet};
    std::vector<Vehicle*> cars;
    // One car per skin, three units apart: z is 4.5 for skin 0, 1.5 for skin 1 and so on, each on
    // its own piece of track.
    for (int i = 0; i < SkinTypeCount; ++i) {
        const float z = 4.5f - 3.0f * static_cast<float>(i);
        TrackModels::BuildTrack(nullptr, {-4.0f, 0.0f, z}, {4.0f, 0.0f, z});
        engine::GameObject& car = LevelLook::BuildCar(nullptr, i);
        car.transform().SetPosition({0.0f, 0.0f, z});
        cars.push_back(car.GetComponent<Vehicle>());
    }
    stage.Frames(2);
    for (int i = 0; i < SkinTypeCount; ++i) {
        Vehicle& car = *cars[static_cast<std::size_t>(i)];
        car.ResetVehicle(colors[i]);
        car.SetVisuals(static_cast<SkinType>(i));
        car.AddPassenger(i % 4);
        car.AddPassenger(-1);
        // The third passenger is switched on directly instead of through AddPassenger, which was
        // called twice.
        car.GetPassengers()[2]->gameObject().SetActive(true);
    }
    stage.Frames(40);
    stage.LookFrom({-5.5f, 6.5f, -8.5f}, {0.6f, 0.3f, 0.2f}, 36.0f);
    const engine::Bitmap image = stage.Shoot(*renderer, "/tmp/look_cars.png");
    ASSERT_FALSE(image.empty());
    // The side facing the player is painted in the car's colour, whatever the skin.
    for (int i = 0; i < SkinTypeCount; ++i) {
        // This camera looks from negative z, so the side it sees lies at -0.49 from the car's
        // middle.
        const engine::Vector3 side = cars[static_cast<std::size_t>(i)]->transform().position() +
                                     engine::Vector3(0.45f, 0.36f, -0.49f);
        const engine::Color drawn = PixelAt(image, *stage.camera, side);
        EXPECT_LT(HueDistance(drawn, stage.game->GetColor(colors[i])), 0.06f)
            << SkinTypeName(static_cast<SkinType>(i));
    }
    stage.game->UpdateColorBlindMarkers(true);
    stage.Frames(1);
    ASSERT_FALSE(stage.Shoot(*renderer, "/tmp/look_markers_cars.png").empty());
}

TEST(LookShowcase, BoardPieces) {
    engine::GlRenderer* renderer = LookWindow::Renderer(1600, 900);
    ASSERT_NE(renderer, nullptr);
    LookStage stage;
    Floor(-1.0f, 5.0f, -3.0f, 2.0f);
    const WallShape shapes[] = {WallShape::Closed, WallShape::SideOpen2, WallShape::SideOpen3,
                                WallShape::SideOpen4};
    // The four wall shapes stand 1.5 apart, at x 0, 1.5, 3 and 4.5. Each fence is a child of its
    // wall, so its quarter turn is relative to the wall.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& wall = engine::GameObject::Create("Wall");
        wall.transform().SetPosition({static_cast<float>(i) * 1.5f, 0.001f, 0.5f});
        BoardModels::AddWallBlock(wall, shapes[i]);
        engine::GameObject& fence = engine::GameObject::Create("Fence", &wall.transform());
        fence.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        BoardModels::AddFence(fence);
    }
    engine::GameObject& island = engine::GameObject::Create("Island");
    island.transform().SetPosition({0.0f, 0.001f, -1.5f});
    BoardModels::AddWallBlock(island, WallShape::SideOpen4);
    engine::GameObject& prop = engine::GameObject::Create("Prop", &island.transform());
    BoardModels::AddInnerProp(prop);
    for (int i = 0; i < 2; ++i) {
        // The houses stand at x 2 and 4, turned by 180 and 90 degrees, so the sign check covers
        // two directions.
        engine::GameObject& house = LevelLook::Templates({}).spawnerBlock.Instantiate(
            {2.0f + 2.0f * static_cast<float>(i), 0.001f, -1.5f},
            engine::Quaternions::Euler(0.0f, i == 0 ? 180.0f : 90.0f, 0.0f));
        // The sign text is reached as the first child of the house, so the order of children in
        // the template matters here.
        house.transform().GetChild(0)->gameObject().GetComponent<engine::TextMesh3D>()->SetText(
            i == 0 ? "3" : "12");
    }
    stage.Frames(2);
    stage.LookFrom({2.2f, 5.0f, -6.0f}, {2.2f, 0.3f, -0.3f}, 40.0f);
    const engine::Bitmap image = stage.Shoot(*renderer, "/tmp/look_pieces.png");
    ASSERT_FALSE(image.empty());
    // The house turned to the player shows its dark doorway; both signs show their white face,
    // not the yellow back, whichever way their house stands.
    EXPECT_LT(engine::Hsv::FromColor(PixelAt(image, *stage.camera, {2.0f, 0.22f, -1.95f})).v, 0.3f);
    for (float x : {2.0f, 4.0f}) {
        const engine::Color sign =
            PixelAt(image, *stage.camera, {x + 0.16f, BoardModels::LabelHeight + 0.1f, -1.5f});
        // A yellow back could be just as bright as the white face; the low saturation is what
        // tells them apart.
        EXPECT_LT(engine::Hsv::FromColor(sign).s, 0.2f) << "house at " << x;
        EXPECT_GT(engine::Hsv::FromColor(sign).v, 0.75f) << "house at " << x;
    }
}

}  // namespace
