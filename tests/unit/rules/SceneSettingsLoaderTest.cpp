/*
 * Checks that scene settings are read from JSON, and that bad input is refused with a message
 * naming the field. The shipped scene file is loaded as it stands, then serves as the good
 * document in which the fault cases change one value at a time. An edited document is written back
 * to text and goes through LoadText, so parsing and checking run together. The shipped file must
 * therefore stay valid, or the fault cases would report more than their own fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/presentation/SceneSettingsLoader.h"

namespace {

using nlohmann::json;

// Returns a fresh copy on each call, so an edit in one test cannot reach another. A missing file
// leaves the text empty, and json::parse then throws.
json Shipped() {
    std::ifstream file(COASTER_SOURCE_DIR "/content/scene.json");
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str());
}

TEST(SceneSettingsLoader, ShippedSceneLoads) {
    auto result = SceneSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/scene.json");
    ASSERT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
    const SceneSettings& s = result.settings;
    EXPECT_EQ(s.waitingLine.initialSlots, 5);
    EXPECT_EQ(s.waitingLine.maxSize, 10);
    EXPECT_EQ(s.waitingLine.maxRowCount, 2);
    EXPECT_GE(s.vehicleQueue.poolSize, 3);
    // These compare fields with each other instead of fixing their values, so the scene can be
    // tuned as long as the order holds.
    EXPECT_GT(s.levelController.floatingHeight, s.levelController.defaultHeight);
    EXPECT_GT(s.levelController.passSpeed, 0.0f);
    // The waiting line sits between the board's exit row and the platform.
    EXPECT_GT(s.waitingLine.position.z, 0.0f);
    EXPECT_GT(s.vehicleQueue.vehicleEntrancePoint.z, s.waitingLine.position.z + 1.0f);
}

TEST(SceneSettingsLoader, FigureDetailThresholdsAreReadAndMayBeLeftOut) {
    json document = Shipped();
    document["person"]["lowDetailBelowPixels"] = 25;
    document["person"]["tinyDetailBelowPixels"] = 10;
    auto set = SceneSettingsLoader::LoadText(document.dump(), "scene.json");
    ASSERT_TRUE(set.Ok()) << set.errors.front();
    EXPECT_FLOAT_EQ(set.settings.person.lowDetailBelowPixels, 25.0f);
    EXPECT_FLOAT_EQ(set.settings.person.tinyDetailBelowPixels, 10.0f);

    // The same document without the two fields must still load, with both thresholds back at the
    // defaults of SceneSettings.
    document["person"].erase("lowDetailBelowPixels");
    document["person"].erase("tinyDetailBelowPixels");
    auto left = SceneSettingsLoader::LoadText(document.dump(), "scene.json");
    ASSERT_TRUE(left.Ok()) << left.errors.front();
    EXPECT_FLOAT_EQ(left.settings.person.lowDetailBelowPixels,
                    SceneSettings{}.person.lowDetailBelowPixels);
    EXPECT_FLOAT_EQ(left.settings.person.tinyDetailBelowPixels,
                    SceneSettings{}.person.tinyDetailBelowPixels);
}

// One change to the shipped document and the error it must cause. The message is matched as a part
// of the full error text, so it may leave out the file name or the end.
struct Fault {
    const char* pointer;  // JSON pointer of the value to change; removed when value is null
    json value;
    const char* message;
};

class SceneSettingsFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(SceneSettingsFaultTest, BadValueIsNamedAndNothingIsTaken) {
    const Fault& fault = GetParam();
    json document = Shipped();
    json::json_pointer pointer(fault.pointer);
    if (fault.value.is_null()) {
        // A null value stands for removal, so a case cannot put a literal JSON null into the
        // document.
        document[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through a pointer creates a missing member, which is how the unknown fields
        // such as /extras and /person/speed get in.
        document[pointer] = fault.value;
    }
    auto result = SceneSettingsLoader::LoadText(document.dump(), "scene.json");
    ASSERT_FALSE(result.Ok());
    bool named = false;
    // One change may cause several errors, so it is enough that one of them holds the expected
    // text.
    for (const std::string& error : result.errors) {
        named = named || error.find(fault.message) != std::string::npos;
    }
    EXPECT_TRUE(named) << result.errors.front();
    EXPECT_EQ(result.settings.waitingLine.initialSlots, SceneSettings{}.waitingLine.initialSlots);
}

// Some limits depend on other shipped fields: maxSize 1 is too small because maxRowCount is 2, and
// initialSlots 11 is too many because maxSize is 10. Others are fixed, such as 1 to 179 for the
// field of view. Wrong types, wrong list lengths, fractions where whole numbers are needed and
// unknown names are refused as well.
INSTANTIATE_TEST_SUITE_P(
    SceneSettings, SceneSettingsFaultTest,
    ::testing::Values(
        Fault{"/levelController/passSpeed", nullptr,
              "scene.json: levelController.passSpeed: is missing"},
        Fault{"/levelController/passSpeed", 0, "levelController.passSpeed: must be above 0"},
        Fault{"/levelController/floatingHeight", 0.0,
              "floatingHeight: must lie above defaultHeight"},
        Fault{"/levelController/defaultHeight", "low", "defaultHeight: must be a number"},
        Fault{"/waitingLine/maxRowCount", 0, "waitingLine.maxRowCount: must be at least 1"},
        Fault{"/waitingLine/maxSize", 1, "waitingLine.maxSize: must be at least maxRowCount"},
        Fault{"/waitingLine/initialSlots", 11, "waitingLine.initialSlots: must lie between 1"},
        Fault{"/waitingLine/initialSlots", 2.5, "initialSlots: must be a whole number"},
        Fault{"/waitingLine/position", json::array({0, 0}), "waitingLine.position: must be a list"},
        Fault{"/vehicleQueue/poolSize", 2, "vehicleQueue.poolSize: must be at least 3"},
        Fault{"/vehicleQueue/waitingPositions/TheFrog", nullptr,
              "vehicleQueue.waitingPositions.TheFrog: is missing"},
        Fault{"/vehicleQueue/waitingPositions/TheCat", json::array({0, 0, 0}),
              "waitingPositions.TheCat: is not a known skin"},
        Fault{"/vehicleQueue/spawnPos", json::array({0, 1e30, 0}), "vehicleQueue.spawnPos"},
        Fault{"/camera/fieldOfView", 200, "camera.fieldOfView: must lie between 1 and 179"},
        Fault{"/gameLight/color", json::array({1, 2, 1, 1}), "gameLight.color: must be 4 numbers"},
        Fault{"/person/idleCycleSeconds", 0, "person.idleCycleSeconds: must be above 0"},
        Fault{"/person/speed", 3, "person.speed: is not a known field"},
        Fault{"/person/lowDetailBelowPixels", -1,
              "person.lowDetailBelowPixels: must lie between 0 and 4000"},
        Fault{"/person/lowDetailBelowPixels", 1e6,
              "person.lowDetailBelowPixels: must lie between 0 and 4000"},
        Fault{"/person/lowDetailBelowPixels", "far", "lowDetailBelowPixels: must be a number"},
        Fault{"/person/tinyDetailBelowPixels", 80,
              "person.tinyDetailBelowPixels: must not lie above lowDetailBelowPixels"},
        Fault{"/extras", json::object(), "extras: is not a known field"},
        Fault{"/menuLight", nullptr, "menuLight: is missing"},
        Fault{"/gameLight", 3, "gameLight: must be an object"}));

TEST(SceneSettingsLoader, RefusesTextThatIsNoJsonObject) {
    // Empty text, valid JSON that is a list, and an object cut off in the middle. Each must come
    // back as a failed result; an exception would fail the test.
    for (const char* text : {"", "[1, 2]", "{\"waitingLine\": "}) {
        auto result = SceneSettingsLoader::LoadText(text, "scene.json");
        EXPECT_FALSE(result.Ok()) << text;
    }
    // A path that cannot be opened is reported in the same way, through the result.
    EXPECT_FALSE(SceneSettingsLoader::LoadFile("/nonexistent/scene.json").Ok());
}

}  // namespace
