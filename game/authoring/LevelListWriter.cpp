/*
 * Builds the JSON text of a level list by hand, because the layout of lines and indents is part of
 * the result; the JSON library is used only to quote strings. One output string is passed along
 * and appended to, level by level. Field order, spacing and the commas between entries are all
 * fixed here, so a change to any literal changes each file saved afterwards.
 */
#include "game/authoring/LevelListWriter.h"

#include <nlohmann/json.hpp>

namespace {

std::string Quote(std::string_view text) {
    // dump() adds the surrounding quotes and escapes quotes, backslashes and control characters.
    // It throws on invalid UTF-8.
    return nlohmann::json(std::string(text)).dump();
}

std::string ColorList(const std::vector<ColorName>& colors) {
    std::string text = "[";
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The separator goes before each entry but the first, so two colours give ["A", "B"] and
        // an empty list gives [].
        text += (i == 0 ? "" : ", ") + Quote(NameOf(colors[i]));
    }
    return text + "]";
}

// The cell characters as UTF-8; the loader reads each byte as one character.
std::string GridText(const LevelConfig& config) {
    std::string bytes;
    if (config.gridValues) {
        for (char16_t c : *config.gridValues) {
            // Each cell must stay one byte, or later cells would shift. A character such as 0xE9
            // therefore becomes '?', and LevelFileStore::Save then finds the difference and
            // refuses to save.
            bytes.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
    }
    return Quote(bytes);
}

}  // namespace

std::string LevelListWriter::Write(const std::vector<LevelConfig>& levels) {
    std::string out = "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        WriteLevel(levels[i], out);
        // WriteLevel ends at the closing brace without a line break, so the comma can still follow
        // it here; JSON allows none after the last level.
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

void LevelListWriter::WriteLevel(const LevelConfig& config, std::string& out) {
    out += "    {\n";
    out += "      \"rowCount\": " + std::to_string(config.rowCount) + ",\n";
    out += "      \"colCount\": " + std::to_string(config.colCount) + ",\n";
    out += "      \"gridValues\": " + GridText(config) + ",\n";
    if (config.personList.empty()) {
        out += "      \"personList\": [],\n";
    } else {
        out += "      \"personList\": [\n";
        for (std::size_t i = 0; i < config.personList.size(); ++i) {
            const PersonElement& p = config.personList[i];
            out += "        { \"personColorName\": " + Quote(NameOf(p.personColorName)) +
                   ", \"row\": " + std::to_string(p.row) +
                   ", \"column\": " + std::to_string(p.column);
            // The flag is written only when true; leaving it out stands for false.
            if (p.isTutorialRequirement) {
                out += ", \"isTutorialRequirement\": true";
            }
            out += i + 1 < config.personList.size() ? " },\n" : " }\n";
        }
        out += "      ],\n";
    }
    if (config.spawnerNodesList.empty()) {
        out += "      \"spawnerNodesList\": [],\n";
    } else {
        out += "      \"spawnerNodesList\": [\n";
        for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
            const SpawnerNode& s = config.spawnerNodesList[i];
            out += "        { \"row\": " + std::to_string(s.row) +
                   ", \"column\": " + std::to_string(s.column) +
                   ", \"spawnerVisualDirection\": " + Quote(NameOf(s.spawnerVisualDirection)) +
                   ",\n          \"personList\": " + ColorList(s.personList);
            out += i + 1 < config.spawnerNodesList.size() ? " },\n" : " }\n";
        }
        out += "      ],\n";
    }
    // This is the last field of the level, so no comma follows it.
    out += "      \"vehicleColorSequence\": " + ColorList(config.vehicleColorSequence) + "\n";
    out += "    }";
}
