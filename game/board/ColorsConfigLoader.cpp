/*
 * Turns the colour table's JSON into a list of name and colour pairs, or into messages when
 * something is wrong with it. LoadFile fetches the text and hands it to LoadText with the path as
 * the source name. Faults in reading or parsing end the load at once, while faults in the entries
 * gather in one list shared by the field readers, so a single load can report several. The
 * messages are built from that list at the end.
 */
#include "game/board/ColorsConfigLoader.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"

namespace {

using nlohmann::json;

ColorsConfigLoadResult Failed(std::vector<std::string> errors) {
    ColorsConfigLoadResult result;
    result.errors = std::move(errors);
    return result;
}

ColorsConfigLoadResult Failed(const std::string& sourceName, const std::string& message) {
    return Failed({sourceName + ": " + message});
}

bool ReadComponents(const json& value, engine::Color& color) {
    if (!value.is_array() || value.size() != 4) {
        return false;
    }
    std::array<float, 4> parts{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        double part = value[i].get<double>();
        // Tested as a double, before narrowing: 1.00000001 is refused here but would round to
        // exactly 1 as a float. The negated form also refuses NaN.
        if (!(part >= 0.0 && part <= 1.0)) {
            return false;
        }
        parts[i] = static_cast<float>(part);
    }
    // Written only once all four have passed, so a false return leaves the caller's colour as it
    // was.
    color = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

ColorsConfigLoadResult ColorsConfigLoader::LoadFile(const std::string& path) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        return Failed(text.Errors());
    }
    return LoadText(text.Value(), path);
}

ColorsConfigLoadResult ColorsConfigLoader::LoadText(std::string_view text,
                                                    const std::string& sourceName) {
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        return Failed(parsed.Errors());
    }
    const json& document = parsed.Value();
    std::vector<RecordFault> faults;
    JsonFieldReader top(document, "", faults);
    if (!top.IsObject()) {
        return Failed(sourceName, "must hold an object with a \"linkedColors\" list");
    }
    top.RejectUnknown({"linkedColors"});
    ColorsConfigLoadResult result;
    const json* list = top.List("linkedColors");
    std::array<bool, ColorNameCount> seen{};
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        std::string path = "linkedColors[";
        path.append(std::to_string(i)).append("]");
        JsonFieldReader reader((*list)[i], path, faults);
        if (!reader.IsObject()) {
            reader.Fault("", "must be an object");
            continue;
        }
        reader.RejectUnknown({"name", "color"});
        // Stays Null unless the name is known and new, which keeps a badly named entry out of the
        // table while its colour is still checked.
        ColorName name = ColorName::Null;
        if (auto nameText = reader.String("name")) {
            ColorName parsed = ParseColorName(*nameText).value_or(ColorName::Null);
            if (parsed == ColorName::Null) {
                reader.Fault("name", Quoted(*nameText) + " is not a colour");
            } else if (seen[static_cast<std::size_t>(parsed)]) {
                reader.Fault("name", *nameText + " is listed twice");
            } else {
                // Marked even if this entry's colour proves bad, so a later entry with the same
                // name is still reported as a repeat.
                seen[static_cast<std::size_t>(parsed)] = true;
                name = parsed;
            }
        }
        engine::Color color;
        auto member = (*list)[i].find("color");
        if (member == (*list)[i].end()) {
            reader.Fault("color", "is missing");
        } else if (!ReadComponents(*member, color)) {
            reader.Fault("color", "must be four numbers from 0 to 1 (red, green, blue, alpha)");
        } else if (name != ColorName::Null) {
            result.config.linkedColors.push_back({name, color});
        }
    }
    for (const RecordFault& fault : faults) {
        result.errors.push_back(sourceName + ": " + fault.field + ": " + fault.message);
    }
    // Sound entries were added as they came, so one bad entry among ten leaves nine to drop here.
    if (!result.Ok()) {
        result.config.linkedColors.clear();
    }
    return result;
}
