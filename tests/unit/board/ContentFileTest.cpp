/*
 * Holds the readers of content files to one shared behaviour on bad input. The first tests hand
 * the same broken texts to the level, colour and scene loaders and expect identical messages. The
 * fixture tests then put real pipes, links, folders and oversized files into a temporary folder
 * and send their paths through the loaders, the plain text reader and the game settings. The
 * wording of a message is part of the contract, so changing it in the common parser or reader
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/board/ColorsConfigLoader.h"
#include "game/board/ContentFile.h"
#include "game/board/ContentFileParser.h"
#include "game/board/LevelListLoader.h"
#include "game/persistence/GameSettings.h"
#include "game/presentation/SceneSettingsLoader.h"

namespace {

namespace fs = std::filesystem;

// Every reader of a content file, fed a text under the name "file.json"; the messages it gives.
using Reader = std::function<std::vector<std::string>(const std::string& text)>;

// The name goes into the failure trace only, to tell which reader broke.
struct NamedReader {
    const char* name;
    Reader read;
};

// The loaders return different result types, so each lambda keeps just the errors and gives them a
// common signature.
std::vector<NamedReader> Readers() {
    return {
        {"levels",
         [](const std::string& t) { return LevelListLoader::LoadText(t, "file.json").errors; }},
        {"colors",
         [](const std::string& t) { return ColorsConfigLoader::LoadText(t, "file.json").errors; }},
        {"scene",
         [](const std::string& t) { return SceneSettingsLoader::LoadText(t, "file.json").errors; }},
    };
}

// The brackets wrap a number: a depth of 2 gives [[1]].
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + "1" + std::string(depth, ']');
}

struct BadText {
    const char* what;
    std::string text;
    const char* message;  // the whole first message, after "file.json: "
};

// Text that no reader may crash, hang or silently accept on; each message names the field.
std::vector<BadText> BadTexts() {
    // Positions count from 1. For depth, the root object is level 1, levels 2, its entry 3 and
    // rowCount 4; each further [0] adds one, so the 29 in the message lead to level 33, the first
    // one over the limit. The text with a zero byte is built with an explicit length, since a
    // plain C string would end at that byte; the JSON before it fills 14 bytes, which puts the
    // zero at byte 15.
    return {
        {"a number too large in an unknown field", R"({"junk": 1e999})",
         "junk: the number 1e999 is too large (at line 1, column 10)"},
        {"a negative one deep inside", R"({"levels": [{"rowCount": [1, -1e400]}]})",
         "levels[0].rowCount[1]: the number -1e400 is too large (at line 1, column 30)"},
        {"deep nesting in a field", "{\"levels\": [{\"rowCount\": " + Nested(100000) + "}]}",
         "levels[0].rowCount[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
         "[0][0][0][0][0][0]: nests lists and objects deeper than 32 levels"},
        {"a key given twice", "{\"levels\": [{\"rowCount\": 1,\n  \"rowCount\": 2}]}",
         "levels[0].rowCount: is given twice, at line 1, column 14 and at line 2, column 3"},
        {"a key given twice at the top", R"({"a": 1, "a": 1})",
         "a: is given twice, at line 1, column 2 and at line 1, column 10"},
        {"text after a zero byte", std::string("{\"levels\": []}\0{\"levels\"", 25),
         "is not valid JSON (a zero byte at byte 15)"},
        {"broken text", "{\"levels\": [1,,]}",
         "is not valid JSON (at byte 15, line 1, column 15, in levels[1])"},
    };
}

TEST(ContentFileReaders, RefuseBadTextNamingTheField) {
    for (const NamedReader& reader : Readers()) {
        for (const BadText& bad : BadTexts()) {
            SCOPED_TRACE(std::string(reader.name) + ": " + bad.what);
            std::vector<std::string> errors = reader.read(bad.text);
            // Exactly one message: these faults end the read before a reader looks at its own
            // fields, otherwise an unknown or missing field would add more.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors.front(), std::string("file.json: ") + bad.message);
        }
    }
}

TEST(ContentFileReaders, TakeNestingUpToTheLimit) {
    // The root object is itself one level, so MaxDepth - 1 lists inside it land exactly on the
    // limit.
    std::string text =
        R"({"linkedColors": [], "junk": )" + Nested(ContentFileParser::MaxDepth - 1) + "}";
    // Not refused for depth, only for the unknown field.
    std::vector<std::string> errors = ColorsConfigLoader::LoadText(text, "file.json").errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "file.json: junk: is not a known field");
}

// Gives each test its own folder on disk, because pipes, links and sparse files cannot be stood in
// for by text.
class ContentFileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "content-file-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer,
        // and pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // remove_all deletes symbolic links without following them, so the device a link points to is
    // left alone.
    void TearDown() override { fs::remove_all(folder); }

    // Collects what each way of reading says about one path, in a fixed order. The path must be
    // one that is refused, as at(0) throws when there is no error.
    std::vector<std::string> Problems(const fs::path& path) {
        std::vector<std::string> all;
        std::string name = path.string();
        all.push_back(ContentFile::ReadText(name, ContentFile::LevelListLimit).Errors().at(0));
        for (const std::string& e : LevelListLoader::LoadFile(name).errors)
            all.push_back(e);
        for (const std::string& e : ColorsConfigLoader::LoadFile(name).errors)
            all.push_back(e);
        for (const std::string& e : SceneSettingsLoader::LoadFile(name).errors)
            all.push_back(e);
        std::string problem;
        EXPECT_FALSE(GameSettings::Load(path, &problem).has_value());
        all.push_back(problem);
        std::vector<std::string> checked = GameSettings::CheckFile(path);
        all.insert(all.end(), checked.begin(), checked.end());
        return all;
    }

    fs::path folder;
};

TEST_F(ContentFileKinds, AnythingButARegularFileIsRefusedUnread) {
    fs::path pipe = folder / "pipe.json";
    // Opening a pipe that has no writer normally blocks, so a reader that opened it like an
    // ordinary file would hang here instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::path linkToPipe = folder / "link.json";
    fs::create_symlink(pipe, linkToPipe);
    fs::path linkToDevice = folder / "device.json";
    // A device like this never reaches an end of file, so reading it whole would not finish. Going
    // through a link shows that the target's kind counts, not the link's.
    fs::create_symlink("/dev/zero", linkToDevice);
    fs::path sub = folder / "sub.json";
    fs::create_directory(sub);
    struct Case {
        fs::path path;
        const char* problem;
    };
    const Case cases[] = {
        {pipe, "is not a regular file (a pipe, a device or a socket)"},
        {linkToPipe, "is not a regular file (a pipe, a device or a socket)"},
        {linkToDevice, "is not a regular file (a pipe, a device or a socket)"},
        {"/dev/null", "is not a regular file (a pipe, a device or a socket)"},
        {sub, "is a folder, not a file"},
        {folder / "none.json", "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::string> problems = Problems(c.path);
        // One each from ReadText, the three loaders, GameSettings::Load and CheckFile.
        ASSERT_EQ(problems.size(), 6u);
        for (const std::string& problem : problems) {
            EXPECT_EQ(problem, c.path.string() + ": " + c.problem);
        }
    }
}

TEST_F(ContentFileKinds, AFileOverItsKindsLimitIsRefusedUnread) {
    // Sparse: the size is there on disk without the bytes.
    fs::path big = folder / "big.json";
    { std::ofstream(big) << "{}"; }
    // The stream above is closed by its own scope, so the two bytes are written before the size
    // changes. One byte over the limit is enough to be refused.
    fs::resize_file(big, ContentFile::LevelListLimit + 1);
    fs::path medium = folder / "medium.json";
    { std::ofstream(medium) << "{}"; }
    // This size is over the 1 MiB limit but under the 16 MiB one. The level loader therefore reads
    // the file and stops at the first byte of padding, byte 3, right after the two braces, while
    // the other readers refuse it by size.
    fs::resize_file(medium, ContentFile::SettingsLimit + 1);

    EXPECT_EQ(LevelListLoader::LoadFile(big.string()).errors.at(0),
              big.string() + ": is larger than 16 MiB, the most a file of its kind may hold");
    // The level list may be larger than the other files.
    EXPECT_NE(LevelListLoader::LoadFile(medium.string()).errors.at(0).find("a zero byte at byte 3"),
              std::string::npos);
    const std::string refused =
        medium.string() + ": is larger than 1 MiB, the most a file of its kind may hold";
    EXPECT_EQ(ColorsConfigLoader::LoadFile(medium.string()).errors.at(0), refused);
    EXPECT_EQ(SceneSettingsLoader::LoadFile(medium.string()).errors.at(0), refused);
    EXPECT_EQ(GameSettings::CheckFile(medium).at(0), refused);
}

}  // namespace
