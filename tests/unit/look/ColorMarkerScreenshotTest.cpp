#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "game/board/GridNode.h"
#include "game/board/Person.h"
#include "game/board/Vehicle.h"
#include "game/board/VehicleQueue.h"
#include "game/look/LookLights.h"
#include "game/look/MarkerMeshes.h"
#include "game/look/PersonModel.h"
#include "tests/support/LevelText.h"
#include "tests/unit/look/LookWindow.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

constexpr ColorName Colors[] = {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue,
                                ColorName::Yellow,    ColorName::Orange,     ColorName::DeepBlue,
                                ColorName::Violet,    ColorName::BabyPink,   ColorName::AquaGreen,
                                ColorName::White};
constexpr int ColorCount = 10;
// Crops this many pixels wide and high around a print's middle, at 540 × 960.
constexpr int HeadCrop = 14;
constexpr int PlateCrop = 16;

// A level of the usual size with a passenger in the middle of the exit row, the furthest from
// the camera and so the smallest on screen.
LevelConfig OnePassenger() {
    return LevelText::Level(
        {"....R....", ".........", "#.......#", ".........", "....#....", ".........", "#.......#"},
        {ColorName::PastelRed, ColorName::SkyBlue});
}

// Grey (Rec. 601 luma, 0–1) of a square of the picture around where a world point shows.
struct GreyCrop {
    int size = 0;
    std::vector<float> grey;

    static GreyCrop At(const engine::Bitmap& image, const engine::Camera& camera,
                       const engine::Vector3& world, int size) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(world);
        const int x0 = static_cast<int>(std::lround(screen.x)) - size / 2;
        const int y0 = image.height() - static_cast<int>(std::lround(screen.y)) - size / 2;
        GreyCrop crop;
        crop.size = size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const engine::Color c = image.At(x0 + x, y0 + y);
                crop.grey.push_back(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
            }
        }
        return crop;
    }

    // Mean grey difference, 0–1: what a player who sees no colour can tell apart.
    float Difference(const GreyCrop& other) const {
        float sum = 0.0f;
        for (std::size_t i = 0; i < grey.size(); ++i) {
            sum += std::fabs(grey[i] - other.grey[i]);
        }
        return sum / static_cast<float>(grey.size());
    }

    // The pixels far from the crop's commonest grey: the print's shape, whatever its ink. Only
    // the round middle of the crop counts, where the print is; its corners show what is around.
    std::vector<bool> Ink() const {
        std::vector<float> sorted = grey;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const float ground = sorted[sorted.size() / 2];
        const float middle = (static_cast<float>(size) - 1.0f) * 0.5f;
        std::vector<bool> ink;
        for (std::size_t i = 0; i < grey.size(); ++i) {
            const float dx = static_cast<float>(static_cast<int>(i) % size) - middle;
            const float dy = static_cast<float>(static_cast<int>(i) / size) - middle;
            const bool inside = dx * dx + dy * dy <= middle * middle;
            ink.push_back(inside && std::fabs(grey[i] - ground) > 0.2f);
        }
        return ink;
    }

    // How much two shapes differ, 0–1: the share of their inked pixels that only one has.
    float ShapeDifference(const GreyCrop& other) const {
        const std::vector<bool> a = Ink();
        const std::vector<bool> b = other.Ink();
        int both = 0;
        int either = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            both += a[i] && b[i] ? 1 : 0;
            either += a[i] || b[i] ? 1 : 0;
        }
        return either == 0 ? 0.0f : 1.0f - static_cast<float>(both) / static_cast<float>(either);
    }
};

struct Closest {
    float value = 1.0f;
    ColorName a = ColorName::Null;
    ColorName b = ColorName::Null;
};

Closest ClosestPair(const std::vector<GreyCrop>& crops,
                    const std::function<float(const GreyCrop&, const GreyCrop&)>& measure) {
    Closest closest;
    for (int i = 0; i < ColorCount; ++i) {
        for (int j = i + 1; j < ColorCount; ++j) {
            const float value =
                measure(crops[static_cast<std::size_t>(i)], crops[static_cast<std::size_t>(j)]);
            if (value < closest.value) {
                closest = {value, Colors[i], Colors[j]};
            }
        }
    }
    return closest;
}

std::string Describe(const Closest& pair) {
    return std::string(NameOf(pair.a)) + " and " + std::string(NameOf(pair.b)) + ": " +
           std::to_string(pair.value);
}

// The ten crops side by side in grey, enlarged, one row per set, for looking at.
bool WriteSheet(const std::vector<std::vector<GreyCrop>>& rows, const std::string& path) {
    constexpr int scale = 8;
    constexpr int cell = PlateCrop * scale + 4;
    engine::Bitmap sheet(cell * ColorCount, cell * static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int i = 0; i < ColorCount; ++i) {
            const GreyCrop& crop = rows[r][static_cast<std::size_t>(i)];
            for (int y = 0; y < crop.size * scale; ++y) {
                for (int x = 0; x < crop.size * scale; ++x) {
                    const float g =
                        crop.grey[static_cast<std::size_t>((y / scale) * crop.size + x / scale)];
                    const auto byte = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255);
                    const std::size_t at =
                        (static_cast<std::size_t>(static_cast<int>(r) * cell + y) *
                             static_cast<std::size_t>(sheet.width()) +
                         static_cast<std::size_t>(i * cell + x)) *
                        4;
                    sheet.bytes()[at] = sheet.bytes()[at + 1] = sheet.bytes()[at + 2] = byte;
                    sheet.bytes()[at + 3] = 255;
                }
            }
        }
    }
    return sheet.WritePng(path);
}

// The game at 540 × 960 with the game camera: one passenger and the platform car repainted in
// each colour in turn, so every crop shows the same place in the same light.
class ColorMarkerScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = LookWindow::Renderer(540, 960);
        ASSERT_NE(renderer, nullptr);
        LookLights::ApplyAmbient(renderer->lighting());
        scene = std::make_unique<SampleLevelScene>(OnePassenger(), SkinType::MatchBox);
        scene->Frames(150);
        person = scene->grid().GetNode(0, 4)->GetPerson();
        car = scene->rig.vehicleQueue->GetActiveVehicle();
        ASSERT_NE(person, nullptr);
        ASSERT_NE(car, nullptr);
        person->SetHeadWear(-1);
    }

    engine::Bitmap Shoot() {
        scene->Frames(1);
        renderer->DrawFrame();
        return renderer->ReadFrame();
    }

    // Where the back of the head carries its print, and the middle of the car's plaque.
    engine::Vector3 HeadPrint() const {
        const float a = glm::radians(MarkerMeshes::HeadPrintDegrees);
        const engine::Transform* head = person->transform().Find("Model/Body/Head");
        return head->TransformPoint(PersonModel::HeadCentre +
                                    PersonModel::HeadRadius *
                                        engine::Vector3(0.0f, std::cos(a), -std::sin(a)));
    }
    engine::Vector3 Plate() const {
        return car->transform().TransformPoint(MarkerMeshes::PlateCentre);
    }

    // Crops of the head print and of the plaque in every colour.
    void ShootEveryColor(std::vector<GreyCrop>& heads, std::vector<GreyCrop>& plates,
                         const std::string& shotOfRed) {
        for (ColorName color : Colors) {
            person->SetColorName(color);
            person->ApplyColorToMaterial();
            car->ResetVehicle(color);
            const engine::Bitmap image = Shoot();
            if (color == ColorName::PastelRed && !shotOfRed.empty()) {
                image.WritePng(shotOfRed);
            }
            heads.push_back(GreyCrop::At(image, *scene->rig.mainCamera, HeadPrint(), HeadCrop));
            plates.push_back(GreyCrop::At(image, *scene->rig.mainCamera, Plate(), PlateCrop));
        }
    }

    engine::GlRenderer* renderer = nullptr;
    std::unique_ptr<SampleLevelScene> scene;
    Person* person = nullptr;
    Vehicle* car = nullptr;
};

TEST_F(ColorMarkerScreenshot, WithMarkersEveryColourDiffersInGreyAndByShape) {
    std::vector<GreyCrop> headsOff;
    std::vector<GreyCrop> platesOff;
    ShootEveryColor(headsOff, platesOff, "");
    scene->game->UpdateColorBlindMarkers(true);
    std::vector<GreyCrop> headsOn;
    std::vector<GreyCrop> platesOn;
    ShootEveryColor(headsOn, platesOn, "/tmp/look_markers_red_540x960.png");
    ASSERT_TRUE(
        WriteSheet({headsOff, headsOn, platesOff, platesOn}, "/tmp/look_markers_grey_sheet.png"));

    auto grey = [](const GreyCrop& a, const GreyCrop& b) { return a.Difference(b); };
    auto shape = [](const GreyCrop& a, const GreyCrop& b) { return a.ShapeDifference(b); };
    struct Set {
        const char* what;
        const std::vector<GreyCrop>& off;
        const std::vector<GreyCrop>& on;
    };
    for (const Set& set : {Set{"passenger", headsOff, headsOn}, Set{"car", platesOff, platesOn}}) {
        const Closest off = ClosestPair(set.off, grey);
        const Closest on = ClosestPair(set.on, grey);
        const Closest shapes = ClosestPair(set.on, shape);
        std::printf(
            "%s, closest in grey without markers: %s; with markers: %s; closest shapes: "
            "%s\n",
            set.what, Describe(off).c_str(), Describe(on).c_str(), Describe(shapes).c_str());
        // Without markers some colours are the same grey: the check below would catch a
        // missing marker.
        EXPECT_LT(off.value, 0.025f) << set.what;
        EXPECT_GT(on.value, 0.05f) << set.what << ", " << Describe(on);
        EXPECT_GT(shapes.value, 0.18f) << set.what << ", " << Describe(shapes);
    }
}

// A whole board as a player sees it with the markers on: the ten colours, movable and not,
// bare-headed and in every hat, each carries a print that stands out from what is around it.
TEST(ColorMarkerLevel, EveryPassengerOnTheBoardShowsItsPrint) {
    engine::GlRenderer* renderer = LookWindow::Renderer(540, 960);
    ASSERT_NE(renderer, nullptr);
    LookLights::ApplyAmbient(renderer->lighting());
    SampleLevelScene scene(LevelText::Level({"R.G.B.Y.O", ".........", "D.V.P.A.W", "#.......#",
                                             "....#....", ".R.G.Y.B.", "#.......#"},
                                            {ColorName::AquaGreen, ColorName::SkyBlue}),
                           SkinType::MatchBox);
    scene.game->UpdateColorBlindMarkers(true);
    scene.Frames(150);
    std::vector<Person*> people;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (Person* person = scene.grid().GetNode(r, c)->GetPerson()) {
                person->SetHeadWear(r == 5 ? c / 2 : -1);
                people.push_back(person);
            }
        }
    }
    ASSERT_EQ(people.size(), 14u);
    scene.Frames(2);
    renderer->DrawFrame();
    const engine::Bitmap image = renderer->ReadFrame();
    ASSERT_TRUE(image.WritePng("/tmp/look_markers_level_540x960.png"));
    for (Person* person : people) {
        const engine::Transform* print = person->transform().Find("Model/Body/Head/Print");
        const engine::Mesh& mesh =
            *print->gameObject().GetComponent<engine::MeshRenderer>()->mesh();
        const engine::Vector3 middle =
            print->TransformPoint((mesh.boundsMin() + mesh.boundsMax()) * 0.5f);
        const std::vector<bool> ink =
            GreyCrop::At(image, *scene.rig.mainCamera, middle, HeadCrop).Ink();
        const auto inked = std::count(ink.begin(), ink.end(), true);
        EXPECT_GT(inked, 12) << NameOf(person->GetColorName()) << " hat "
                             << person->GetActiveHeadwear();
    }
}

}  // namespace
