/*
 * Feeds level lists to LevelListLoader as JSON text or as a file and checks both the levels it
 * reads and the errors it gives. Most tests take the valid record, change it, wrap it in a
 * document and compare the errors, which name the file, the level counted from 1 and the field,
 * whose list items count from 0. A list with an error hands out no levels, while its records stay
 * readable beside their fault flags. The last test gives LevelValidator a record directly, without
 * any JSON.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/LevelListLoader.h"
#include "game/board/LevelValidator.h"

namespace {

using nlohmann::json;

// A small valid record; each faulty case below changes one thing in it.
json ValidLevel() {
    // The parts depend on each other. The grid is read row by row, three cells a row: index 4 is
    // the S at (1, 1), where the spawner stands, and index 7 is the C at (2, 1), the building
    // below it, as the direction is Down. With the spawner's queue there are three PastelRed and
    // three Yellow passengers for the two cars.
    return json::parse(R"({
        "rowCount": 3, "colCount": 3,
        "gridValues": "OOOOSOOCO",
        "personList": [
            { "personColorName": "PastelRed", "row": 0, "column": 0, "isTutorialRequirement": true },
            { "personColorName": "Yellow", "row": 0, "column": 1, "position": [0, 1] },
            { "personColorName": "Yellow", "row": 1, "column": 0 }
        ],
        "spawnerNodesList": [
            { "row": 1, "column": 1, "spawnerVisualDirection": "Down",
              "personList": ["Yellow", "PastelRed", "PastelRed"] }
        ],
        "vehicleColorSequence": ["PastelRed", "Yellow"]
    })");
}

// Dumps the document to text first, so the records pass through the loader's own parsing. The name
// "levels.json" is only what the errors begin with; no such file is written.
LevelListLoadResult LoadLevels(const std::vector<json>& levels) {
    json document = json::object();
    document["levels"] = json(levels);
    return LevelListLoader::LoadText(document.dump(), "levels.json");
}

TEST(LevelListLoader, ReadsEveryFieldOfAValidRecord) {
    LevelListLoadResult result = LoadLevels({ValidLevel(), ValidLevel()});
    // The streamed text is evaluated only when the check fails, so front() is not called on the
    // empty error list of a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    ASSERT_EQ(result.levels.size(), 2u);
    const LevelConfig& level = result.levels[0];
    EXPECT_EQ(level.rowCount, 3);
    EXPECT_EQ(level.colCount, 3);
    EXPECT_EQ(level.gridValues, std::u16string(u"OOOOSOOCO"));
    ASSERT_EQ(level.personList.size(), 3u);
    EXPECT_EQ(level.personList[0].personColorName, ColorName::PastelRed);
    EXPECT_TRUE(level.personList[0].isTutorialRequirement);
    // The second passenger leaves the flag out, which must read as false.
    EXPECT_FALSE(level.personList[1].isTutorialRequirement);
    EXPECT_EQ(level.personList[1].position, (IntTuple{0, 1}));
    // This passenger has no "position" field, so Position() must still give the cell from row 1
    // and column 0.
    EXPECT_EQ(level.personList[2].Position(), (IntTuple{1, 0}));
    ASSERT_EQ(level.spawnerNodesList.size(), 1u);
    const SpawnerNode& spawner = level.spawnerNodesList[0];
    EXPECT_EQ(spawner.Position(), (IntTuple{1, 1}));
    EXPECT_EQ(spawner.spawnerVisualDirection, Direction::Down);
    EXPECT_EQ(spawner.personList, (std::vector<ColorName>{ColorName::Yellow, ColorName::PastelRed,
                                                          ColorName::PastelRed}));
    EXPECT_EQ(level.vehicleColorSequence,
              (std::vector<ColorName>{ColorName::PastelRed, ColorName::Yellow}));
}

TEST(LevelListLoader, TheBuildingMarkOfThePaintingToolReadsAsClosed) {
    json level = ValidLevel();
    // The zero character is appended on its own because a string built from a literal would end at
    // it. The text keeps its nine cells: seven, the mark at index 7, which is (2, 1), and one
    // more.
    level["gridValues"] = std::string("OOOOSOO") + '\0' + "O";
    LevelListLoadResult result = LoadLevels({level});
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    // The mark stays in gridValues as it was read and is not rewritten to C.
    EXPECT_EQ((*result.levels[0].gridValues)[7], u'\0');
}

TEST(LevelListLoader, TheListsMayBeLeftOut) {
    // Only these two lists are optional; the cars must stay, as the CarsMissing case shows. The
    // grid keeps its S and C marks, which are accepted without a spawner to match.
    json level = ValidLevel();
    level.erase("personList");
    level.erase("spawnerNodesList");
    LevelListLoadResult result = LoadLevels({level});
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_TRUE(result.levels[0].personList.empty());
    EXPECT_TRUE(result.levels[0].spawnerNodesList.empty());
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores. The field must match the whole field part of the
// error, while the message may be any piece of its text.
struct FaultyCase {
    const char* name;
    // JSON pointer into the record and the value to put there (null removes it).
    const char* pointer;
    // Since null stands for removal, a row cannot put a real JSON null into the record; the colour
    // "Null" in some rows is ordinary text.
    json value;
    const char* field;
    const char* message;
};

class FaultyRecord : public ::testing::TestWithParam<FaultyCase> {};

TEST_P(FaultyRecord, IsRefusedWithFileLevelAndField) {
    const FaultyCase& c = GetParam();
    json broken = ValidLevel();
    json::json_pointer pointer(c.pointer);
    if (c.value.is_null()) {
        // Erasing goes through the parent with the last part of the pointer as a key. That works
        // for fields of an object only: on a list, erasing by a text key throws, so a row with
        // null must not point at a list item.
        broken[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through the pointer also creates a field that is not there yet, which the
        // unknown field rows rely on.
        broken[pointer] = c.value;
    }
    // The faulty record comes second, so the error must say level 2, and the sound first record
    // must be held back with it.
    LevelListLoadResult result = LoadLevels({ValidLevel(), broken});
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.levels.empty());
    // The colon after the field closes it: an error for personList[2].row does not pass for one on
    // personList[2].
    std::string expected = std::string("levels.json: level 2: ") + c.field + ": ";
    bool found = false;
    // One change may break several rules, so it is enough that one error has both the right
    // beginning and the message.
    for (const std::string& error : result.errors) {
        found =
            found || (error.rfind(expected, 0) == 0 && error.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "wanted \"" << expected << "..." << c.message << "\", got "
                       << (result.errors.empty() ? "nothing" : result.errors.front());
}

// Rows that differ little test different limits. Row 16 lies outside the board, whose rows end at
// 15, while column 5 fits the board but not this level of three columns. The X at index 7 of the
// grid is cell (2, 1), as 7 = 2 * 3 + 1. Moving passenger 2 from (1, 0) to row 0 puts it on
// passenger 0, and to column 1 on the spawner. A spawner at (0, 2) facing Up would have its
// building in row -1. 5000000000 is whole but does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    LevelListLoader, FaultyRecord,
    ::testing::Values(
        FaultyCase{"RowCountTooBig", "/rowCount", 17, "rowCount", "must be 1 to 16"},
        FaultyCase{"RowCountZero", "/rowCount", 0, "rowCount", "must be 1 to 16"},
        FaultyCase{"ColCountNegative", "/colCount", -2, "colCount", "must be 1 to 16"},
        FaultyCase{"RowCountMissing", "/rowCount", nullptr, "rowCount", "is missing"},
        FaultyCase{"RowCountText", "/rowCount", "3", "rowCount", "must be a whole number"},
        FaultyCase{"RowCountFraction", "/rowCount", 2.5, "rowCount", "must be a whole number"},
        FaultyCase{"RowCountHuge", "/rowCount", 5000000000LL, "rowCount", "must be a whole number"},
        FaultyCase{"GridValuesMissing", "/gridValues", nullptr, "gridValues", "is missing"},
        FaultyCase{"GridValuesShort", "/gridValues", "OOOO", "gridValues", "has 4 cells"},
        FaultyCase{"GridValuesCharacter", "/gridValues", "OOOOSOOXO", "gridValues",
                   "cell (2, 1) is not one of O, C, S"},
        FaultyCase{"GridValuesNotText", "/gridValues", json::array(), "gridValues",
                   "must be a text"},
        FaultyCase{"PersonOutsideBoard", "/personList/2/row", 16, "personList[2]",
                   "outside the board"},
        FaultyCase{"PersonOutsideLevel", "/personList/2/column", 5, "personList[2]",
                   "outside the level"},
        FaultyCase{"PersonNegative", "/personList/2/column", -1, "personList[2]",
                   "outside the board"},
        FaultyCase{"PersonColourUnknown", "/personList/1/personColorName", "Purple",
                   "personList[1].personColorName", "\"Purple\" is not a colour"},
        FaultyCase{"PersonColourNull", "/personList/1/personColorName", "Null",
                   "personList[1].personColorName", "a passenger needs a colour"},
        FaultyCase{"PersonWithoutRow", "/personList/1/row", nullptr, "personList[1].row",
                   "is missing"},
        FaultyCase{"PersonFlagNotBool", "/personList/0/isTutorialRequirement", 1,
                   "personList[0].isTutorialRequirement", "must be true or false"},
        FaultyCase{"PersonPositionDisagrees", "/personList/1/position", json::array({1, 1}),
                   "personList[1].position", "must be [row, column]"},
        FaultyCase{"PersonUnknownField", "/personList/1/colour", "Yellow", "personList[1].colour",
                   "is not a known field"},
        FaultyCase{"PersonNotObject", "/personList/1", 7, "personList[1]", "must be an object"},
        FaultyCase{"DuplicatePassengers", "/personList/2/row", 0, "personList[2]",
                   "stands on the cell of personList[0]"},
        FaultyCase{"PassengerOnSpawner", "/personList/2/column", 1, "spawnerNodesList[0]",
                   "stands on the cell of personList[2]"},
        FaultyCase{"PassengerOnBuilding", "/personList/2",
                   json{{"personColorName", "Yellow"}, {"row", 2}, {"column", 1}},
                   "spawnerNodesList[0].spawnerVisualDirection",
                   "the building at (2, 1) stands on the cell of personList[2]"},
        FaultyCase{"BuildingOutsideBoard", "/spawnerNodesList/0",
                   json{{"row", 0},
                        {"column", 2},
                        {"spawnerVisualDirection", "Up"},
                        {"personList", {"Yellow"}}},
                   "spawnerNodesList[0].spawnerVisualDirection", "outside the board"},
        FaultyCase{"SpawnerOutsideLevel", "/spawnerNodesList/0/row", 9, "spawnerNodesList[0]",
                   "outside the level"},
        FaultyCase{"SpawnerDirectionUnknown", "/spawnerNodesList/0/spawnerVisualDirection", "North",
                   "spawnerNodesList[0].spawnerVisualDirection",
                   "\"North\" is not Up, Down, Left or Right"},
        FaultyCase{"SpawnerColourUnknown", "/spawnerNodesList/0/personList/1", "Teal",
                   "spawnerNodesList[0].personList[1]", "\"Teal\" is not a colour"},
        FaultyCase{"SpawnerColourNull", "/spawnerNodesList/0/personList/2", "Null",
                   "spawnerNodesList[0].personList[2]", "a passenger needs a colour"},
        FaultyCase{"SpawnerListMissing", "/spawnerNodesList/0/personList", nullptr,
                   "spawnerNodesList[0].personList", "is missing"},
        FaultyCase{"CarsMissing", "/vehicleColorSequence", nullptr, "vehicleColorSequence",
                   "is missing"},
        FaultyCase{"CarsEmpty", "/vehicleColorSequence", json::array(), "vehicleColorSequence",
                   "needs at least one car"},
        FaultyCase{"CarColourNull", "/vehicleColorSequence/1", "Null", "vehicleColorSequence[1]",
                   "a car needs a colour"},
        FaultyCase{"CarColourNumber", "/vehicleColorSequence/0", 1, "vehicleColorSequence[0]",
                   "must be a colour name"},
        FaultyCase{"UnknownField", "/colour", "Red", "colour", "is not a known field"}),
    [](const ::testing::TestParamInfo<FaultyCase>& info) { return info.param.name; });

TEST(LevelListLoader, EveryFaultyRecordIsReported) {
    json first = ValidLevel();
    first["personList"][1]["personColorName"] = "Purple";
    json third = ValidLevel();
    third["vehicleColorSequence"] = json::array();
    LevelListLoadResult result = LoadLevels({first, ValidLevel(), third});
    // Loading goes on after the first faulty record, and the errors follow the order of the list.
    // The sound record between them still counts, so the second error says level 3.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].rfind("levels.json: level 1: personList[1].personColorName:", 0),
              0u);
    EXPECT_EQ(result.errors[1].rfind("levels.json: level 3: vehicleColorSequence:", 0), 0u);
}

// The game gets no level from a faulty list; a checker still gets every record as far as it was
// read, and knows which ones were faulty.
TEST(LevelListLoader, KeepsTheRecordsOfAFaultyListApartForCheckers) {
    json broken = ValidLevel();
    // Row 16 is outside the board, while the colour below is an unknown name: one fault of place
    // and one of reading, and both must set the flag.
    broken["personList"][2]["row"] = 16;
    json wrongColour = ValidLevel();
    wrongColour["vehicleColorSequence"][0] = "Teal";
    LevelListLoadResult result = LoadLevels({ValidLevel(), broken, ValidLevel(), wrongColour});
    EXPECT_TRUE(result.levels.empty());
    // Records and flags run in step, one of each per entry, so an index found in recordFaulty can
    // be used in records.
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.recordFaulty, (std::vector<bool>{false, true, false, true}));
    // The record after a faulty one is still read in full, with its passengers and its spawner.
    EXPECT_EQ(result.records[2].personList.size(), 3u);
    EXPECT_EQ(result.records[2].spawnerNodesList.size(), 1u);

    LevelListLoadResult sound = LoadLevels({ValidLevel(), ValidLevel()});
    ASSERT_TRUE(sound.Ok());
    EXPECT_EQ(sound.levels.size(), 2u);
    // A sound list has its flags too, all false, so a checker can read them without asking first
    // whether the load went well.
    EXPECT_EQ(sound.recordFaulty, (std::vector<bool>{false, false}));
}

TEST(LevelListLoader, AFaultyListNamesTheFile) {
    struct Case {
        std::string text;
        std::string message;
    };
    // These texts go straight to LoadText, since LoadLevels can only build a well-formed document.
    // They go from broken JSON over a wrong outer shape to a wrong entry. A level number appears
    // only once there is an entry to count, and an entry that is no object has no field to name,
    // so the error says "level" in its place.
    for (const Case& c :
         {Case{"", "levels.json: is not valid JSON"},
          Case{"{\"levels\": [", "levels.json: is not valid JSON"},
          Case{"[]", "levels.json: must hold an object"},
          Case{"{}", "levels.json: levels: must be a list"},
          Case{"{\"levels\": {}}", "levels.json: levels: must be a list"},
          Case{"{\"levels\": []}", "levels.json: levels: holds no level"},
          Case{"{\"levels\": [3]}", "levels.json: level 1: level: must be an object"}}) {
        LevelListLoadResult result = LevelListLoader::LoadText(c.text, "levels.json");
        ASSERT_FALSE(result.Ok()) << c.text;
        // Only the beginning is compared, which leaves room for further detail after it.
        EXPECT_EQ(result.errors.front().rfind(c.message, 0), 0u)
            << c.text << " gave " << result.errors.front();
        EXPECT_TRUE(result.levels.empty());
    }
}

TEST(LevelListLoader, UnknownTopLevelFieldsAreRefused) {
    json document = json::object();
    document["levels"] = json::array({ValidLevel()});
    // The list itself is sound, so the unknown field alone must cause the refusal. In the expected
    // error "level" is the name of that field, and no level number follows it.
    document["level"] = 1;
    LevelListLoadResult result = LevelListLoader::LoadText(document.dump(), "levels.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "levels.json: level: is not a known field");
}

TEST(LevelListLoader, ReadsFilesAndReportsMissingOnes) {
    std::string path = std::string(COASTER_BINARY_DIR) + "/level_list_loader_test.json";
    {
        // The stream lives in its own block, so it is flushed and closed before LoadFile opens the
        // same path.
        std::ofstream file(path);
        json document = json::object();
        document["levels"] = json::array({ValidLevel()});
        file << document.dump();
    }
    EXPECT_TRUE(LevelListLoader::LoadFile(path).Ok());
    // Removing the file clears up and also sets the next case: the path that just loaded must now
    // be reported as one that cannot be opened.
    std::remove(path.c_str());
    LevelListLoadResult missing = LevelListLoader::LoadFile(path);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.errors.front(), path + ": cannot be opened");
}

}  // namespace

namespace {

// A record with one of its lists far longer than any level needs is refused in one message,
// without the list being read item by item (a million cars once took minutes to check).
TEST(LevelListLoader, RefusesListsBeyondWhatALevelMayHold) {
    struct Case {
        const char* pointer;
        std::size_t count;
        json item;
        const char* message;
    };
    // All copies of these two stand on one cell, (1, 0) or (1, 1). As a single error is expected,
    // the count must be refused before the cells are compared, or the duplicates would be reported
    // as well.
    json passenger = ValidLevel()["personList"][2];
    json spawner = ValidLevel()["spawnerNodesList"][0];
    // The counts come from the validator's limits, but the messages spell the numbers out, so
    // changing a limit means changing its text here: MaxCars + 1 is 301 for a limit of 300. The
    // last row fills the queue inside a spawner, whose error names the spawner too.
    const Case cases[] = {
        {"/vehicleColorSequence", 1000000, "Yellow",
         "vehicleColorSequence: holds 1000000 cars, more than the 300 a level may have"},
        {"/vehicleColorSequence", LevelValidator::MaxCars + 1, "Yellow",
         "vehicleColorSequence: holds 301 cars, more than the 300 a level may have"},
        {"/personList", LevelValidator::MaxPassengers + 1, passenger,
         "personList: holds 257 passengers, more than the 256 a level may have"},
        {"/spawnerNodesList", LevelValidator::MaxSpawners + 1, spawner,
         "spawnerNodesList: holds 129 spawners, more than the 128 a level may have"},
        {"/spawnerNodesList/0/personList", LevelValidator::MaxSpawnerQueue + 1, "Yellow",
         "spawnerNodesList[0].personList: holds 101 passengers, more than the 100 a level may "
         "have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        json level = ValidLevel();
        // Replaces the whole list with count copies of the item; the vector turns into a JSON
        // list.
        level[json::json_pointer(c.pointer)] = json(std::vector<json>(c.count, c.item));
        LevelListLoadResult result = LoadLevels({level});
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], std::string("levels.json: level 1: ") + c.message);
    }
}

// The same bounds hold for a record made in memory, as the editor and the solver get them.
TEST(LevelValidator, RefusesARecordBeyondTheBounds) {
    // One open cell is the smallest grid that fits its row and column counts, so the cars are the
    // only fault, even with no passenger for them.
    LevelConfig config;
    config.rowCount = 1;
    config.colCount = 1;
    config.gridValues = u"O";
    config.vehicleColorSequence.assign(LevelValidator::MaxCars + 1, ColorName::Yellow);
    std::vector<RecordFault> faults = LevelValidator::CheckRecord(config);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].field, "vehicleColorSequence");
    // Exactly MaxCars must pass, as the limit itself is allowed. The loop looks at this field
    // alone, so a fault elsewhere would not fail the test.
    config.vehicleColorSequence.resize(LevelValidator::MaxCars);
    for (const RecordFault& fault : LevelValidator::CheckRecord(config)) {
        EXPECT_NE(fault.field, "vehicleColorSequence") << fault.message;
    }
}

}  // namespace
