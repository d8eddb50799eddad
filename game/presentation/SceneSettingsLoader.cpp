/*
 * Turns the text of a settings document into a SceneSettings, or into messages when something in
 * it is wrong. LoadFile fetches the text and passes it to LoadText, which parses it, checks the
 * top-level names and then runs a Read function for each section. The Read functions share one
 * error list and one settings object, and a failure in one does not stop the next, so a single run
 * gathers problems from the whole document. The settings are handed over only if the list is still
 * empty at the end, which is why a reader may store a value that has just failed its range check.
 */
#include "game/presentation/SceneSettingsLoader.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/board/ContentFile.h"

namespace {

using nlohmann::json;
using Errors = std::vector<std::string>;

// Builds the path that opens a message: source "scene.json", section "camera" and field
// "fieldOfView" give "scene.json: camera.fieldOfView". Callers of push_back add the ": "
// themselves, while Require puts it in for them.
std::string Where(const std::string& source, std::string_view section, std::string_view field) {
    return source + ": " + std::string(section) + "." + std::string(field);
}

// Reports a missing key itself, so a caller that gets null returns without adding a second
// message. The pointer leads into the parsed document and holds only as long as that document
// does.
const json* Member(const json& object, std::string_view key, const std::string& source,
                   std::string_view section, Errors& errors) {
    auto found = object.find(key);
    if (found == object.end()) {
        errors.push_back(Where(source, section, key) + ": is missing");
        return nullptr;
    }
    return &*found;
}

// An empty result means that a message has already been added. The same holds for Whole, Point and
// Colour, so the Read functions need only skip the value.
std::optional<float> Number(const json& object, std::string_view key, const std::string& source,
                            std::string_view section, Errors& errors) {
    const json* value = Member(object, key, source, section, errors);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        errors.push_back(Where(source, section, key) + ": must be a number");
        return std::nullopt;
    }
    double number = value->get<double>();
    // The float range is tested on the double, ahead of the cast: 1e39 is finite as a double but
    // lies beyond the largest float, and converting it would be undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        errors.push_back(Where(source, section, key) + ": must be a finite number");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Accepts 3 but not 3.0, which the parser stores as a floating-point number. The limits 0 and 1000
// are both allowed and keep the narrowing to int lossless.
std::optional<int> Whole(const json& object, std::string_view key, const std::string& source,
                         std::string_view section, Errors& errors) {
    const json* value = Member(object, key, source, section, errors);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        errors.push_back(Where(source, section, key) + ": must be a whole number");
        return std::nullopt;
    }
    // A literal too large for a signed 64-bit value but still held as unsigned comes out negative
    // here, so the range test refuses it as well.
    auto number = value->get<long long>();
    if (number < 0 || number > 1000) {
        errors.push_back(Where(source, section, key) + ": must lie between 0 and 1000");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Gives a whole point or none: the first bad component adds one message and ends the read, so a
// half-filled vector never reaches the settings.
std::optional<engine::Vector3> Point(const json& object, std::string_view key,
                                     const std::string& source, std::string_view section,
                                     Errors& errors) {
    const json* value = Member(object, key, source, section, errors);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_array() || value->size() != 3) {
        errors.push_back(Where(source, section, key) + ": must be a list of 3 numbers");
        return std::nullopt;
    }
    engine::Vector3 point{0.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const json& part = (*value)[i];
        // The type test has to come first, because get<double> throws on a string or any other
        // value that is not a number. The bound works in both directions, with -1e6 and 1e6
        // themselves allowed.
        if (!part.is_number() || !std::isfinite(part.get<double>()) ||
            std::abs(part.get<double>()) > 1.0e6) {
            errors.push_back(Where(source, section, key) +
                             ": must be a list of 3 finite numbers within 1e6");
            return std::nullopt;
        }
        point[static_cast<int>(i)] = static_cast<float>(part.get<double>());
    }
    return point;
}

// Folds every fault of shape, type or range into one flag, and so into one message however many
// parts are wrong.
std::optional<engine::Color> Colour(const json& object, std::string_view key,
                                    const std::string& source, std::string_view section,
                                    Errors& errors) {
    const json* value = Member(object, key, source, section, errors);
    if (!value) {
        return std::nullopt;
    }
    bool valid = value->is_array() && value->size() == 4;
    std::array<float, 4> parts{};
    // The flag in the loop condition keeps a value of the wrong shape from being indexed at all,
    // and stops at the first bad part: [1, 0.5, 2, 1] ends at i = 2 with the flag cleared.
    for (std::size_t i = 0; valid && i < 4; ++i) {
        const json& part = (*value)[i];
        valid = part.is_number() && part.get<double>() >= 0.0 && part.get<double>() <= 1.0;
        parts[i] = valid ? static_cast<float>(part.get<double>()) : 0.0f;
    }
    if (!valid) {
        errors.push_back(Where(source, section, key) + ": must be 4 numbers from 0 to 1");
        return std::nullopt;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

// Finds a top-level section and compares its keys with the names its reader understands. Null
// means the section is absent or not an object, and that has been reported.
const json* Section(const json& document, std::string_view name, const std::string& source,
                    Errors& errors, std::initializer_list<std::string_view> known) {
    auto found = document.find(name);
    if (found == document.end()) {
        errors.push_back(source + ": " + std::string(name) + ": is missing");
        return nullptr;
    }
    if (!found->is_object()) {
        errors.push_back(source + ": " + std::string(name) + ": must be an object");
        return nullptr;
    }
    // An unknown field does not hold the section back, so a misspelt required name gives two
    // messages: "passSped" is not known, and passSpeed is missing when its reader looks for it.
    for (const auto& [key, value] : found->items()) {
        bool listed = false;
        for (std::string_view k : known) {
            listed = listed || k == key;
        }
        if (!listed) {
            errors.push_back(Where(source, name, key) + ": is not a known field");
        }
    }
    return &*found;
}

// Only records the failure; control returns to the caller either way. A caller that must not keep
// the value has to test the condition itself, as ReadPerson does.
void Require(bool holds, Errors& errors, const std::string& where, const std::string& message) {
    if (!holds) {
        errors.push_back(where + ": " + message);
    }
}

// All three fields are read before any is judged, so one that is missing does not hide a fault in
// another.
void ReadLevelController(const json& document, const std::string& source, SceneSettings& out,
                         Errors& errors) {
    constexpr std::string_view name = "levelController";
    const json* section =
        Section(document, name, source, errors, {"floatingHeight", "defaultHeight", "passSpeed"});
    if (!section) {
        return;
    }
    auto floating = Number(*section, "floatingHeight", source, name, errors);
    auto standing = Number(*section, "defaultHeight", source, name, errors);
    auto speed = Number(*section, "passSpeed", source, name, errors);
    if (speed) {
        Require(*speed > 0.0f, errors, Where(source, name, "passSpeed"), "must be above 0");
        out.levelController.passSpeed = *speed;
    }
    // The heights are compared only when both were read; otherwise the message about the
    // unreadable one is enough. The comparison is strict: 2 and 2 fail, 2.5 over 2 passes.
    if (floating && standing) {
        Require(*floating > *standing, errors, Where(source, name, "floatingHeight"),
                "must lie above defaultHeight");
        out.levelController.floatingHeight = *floating;
        out.levelController.defaultHeight = *standing;
    }
}

// Keeps maxRowCount and initialSlots at 1 or more and neither of them above maxSize. With
// maxRowCount 4, initialSlots 6 and maxSize 12 all checks hold; with maxSize 3 both comparisons
// fail, giving two messages.
void ReadWaitingLine(const json& document, const std::string& source, SceneSettings& out,
                     Errors& errors) {
    constexpr std::string_view name = "waitingLine";
    const json* section = Section(document, name, source, errors,
                                  {"position", "initialSlots", "maxSize", "maxRowCount"});
    if (!section) {
        return;
    }
    auto position = Point(*section, "position", source, name, errors);
    auto slots = Whole(*section, "initialSlots", source, name, errors);
    auto maxSize = Whole(*section, "maxSize", source, name, errors);
    auto rows = Whole(*section, "maxRowCount", source, name, errors);
    if (position) {
        out.waitingLine.position = *position;
    }
    // Whole lets 0 through, so the lower limit of 1 has to be enforced here. Each check below runs
    // as soon as its own operands were read, even if the remaining number was not.
    if (rows) {
        Require(*rows >= 1, errors, Where(source, name, "maxRowCount"), "must be at least 1");
    }
    if (maxSize && rows) {
        Require(*maxSize >= *rows, errors, Where(source, name, "maxSize"),
                "must be at least maxRowCount");
    }
    if (slots && maxSize) {
        Require(*slots >= 1 && *slots <= *maxSize, errors, Where(source, name, "initialSlots"),
                "must lie between 1 and maxSize");
    }
    // The three numbers depend on one another, so they are stored together or not at all.
    if (slots && maxSize && rows) {
        out.waitingLine.initialSlots = *slots;
        out.waitingLine.maxSize = *maxSize;
        out.waitingLine.maxRowCount = *rows;
    }
}

// Reads the pool size, four fixed points and one waiting point per skin. Points are written
// straight into the settings, since LoadText drops the whole object if anything fails.
void ReadVehicleQueue(const json& document, const std::string& source, SceneSettings& out,
                      Errors& errors) {
    constexpr std::string_view name = "vehicleQueue";
    const json* section = Section(document, name, source, errors,
                                  {"poolSize", "vehicleEntrancePoint", "spawnPos", "readyPos",
                                   "despawnPos", "waitingPositions"});
    if (!section) {
        return;
    }
    auto& values = out.vehicleQueue;
    if (auto pool = Whole(*section, "poolSize", source, name, errors)) {
        Require(*pool >= 3, errors, Where(source, name, "poolSize"),
                "must be at least 3 (one car at the platform, one waiting, one leaving)");
        values.poolSize = *pool;
    }
    // Pairs each field name with the place its point goes to, so one loop covers all four. A new
    // point needs an entry here and its name in the list given to Section, or it would be reported
    // as unknown.
    std::initializer_list<std::pair<std::string_view, engine::Vector3*>> points{
        {"vehicleEntrancePoint", &values.vehicleEntrancePoint},
        {"spawnPos", &values.spawnPos},
        {"readyPos", &values.readyPos},
        {"despawnPos", &values.despawnPos}};
    for (const auto& [key, target] : points) {
        if (auto point = Point(*section, key, source, name, errors)) {
            *target = *point;
        }
    }
    const json* waiting = Member(*section, "waitingPositions", source, name, errors);
    if (!waiting) {
        return;
    }
    // Member vouches only for the key being there. The loops below look up and list skin names,
    // which makes sense only for an object.
    if (!waiting->is_object()) {
        errors.push_back(Where(source, name, "waitingPositions") +
                         ": must be an object with one point per skin");
        return;
    }
    // Stands in for the section name, so messages read "vehicleQueue.waitingPositions." followed
    // by the skin.
    std::string waitingSection = std::string(name) + ".waitingPositions";
    // Every skin must have a point. The enum values from 0 to SkinTypeCount - 1 serve both as the
    // source of the name and as the index into waitingPositions, so they have to stay without
    // gaps.
    for (int i = 0; i < SkinTypeCount; ++i) {
        std::string skin = SkinTypeName(static_cast<SkinType>(i));
        if (auto point = Point(*waiting, skin, source, waitingSection, errors)) {
            values.waitingPositions[static_cast<std::size_t>(i)] = *point;
        }
    }
    // The pass the other way round: the loop above finds skins without a point, this one finds
    // keys that belong to no skin.
    for (const auto& [key, value] : waiting->items()) {
        bool known = false;
        for (int i = 0; i < SkinTypeCount; ++i) {
            known = known || key == SkinTypeName(static_cast<SkinType>(i));
        }
        if (!known) {
            errors.push_back(Where(source, waitingSection, key) + ": is not a known skin");
        }
    }
}

// Each field stands alone here, so each is read, checked and stored in turn, with no comparison
// between them.
void ReadCamera(const json& document, const std::string& source, SceneSettings& out,
                Errors& errors) {
    constexpr std::string_view name = "camera";
    const json* section = Section(document, name, source, errors,
                                  {"levelCameraOffset", "levelCameraPosition",
                                   "levelCameraRotation", "fieldOfView", "blendSeconds"});
    if (!section) {
        return;
    }
    auto& values = out.camera;
    if (auto p = Point(*section, "levelCameraOffset", source, name, errors)) {
        values.levelCameraOffset = *p;
    }
    if (auto p = Point(*section, "levelCameraPosition", source, name, errors)) {
        values.levelCameraPosition = *p;
    }
    if (auto p = Point(*section, "levelCameraRotation", source, name, errors)) {
        values.levelCameraRotation = *p;
    }
    if (auto fov = Number(*section, "fieldOfView", source, name, errors)) {
        Require(*fov >= 1.0f && *fov <= 179.0f, errors, Where(source, name, "fieldOfView"),
                "must lie between 1 and 179 degrees");
        values.fieldOfView = *fov;
    }
    // Zero is allowed; only a negative time is refused.
    if (auto blend = Number(*section, "blendSeconds", source, name, errors)) {
        Require(*blend >= 0.0f, errors, Where(source, name, "blendSeconds"),
                "must not be negative");
        values.blendSeconds = *blend;
    }
}

// Takes the section name and the target from the caller, so the same rules serve menuLight and
// gameLight, and messages still name the right one.
void ReadLight(const json& document, std::string_view name, const std::string& source,
               SceneSettings::LightValues& out, Errors& errors) {
    const json* section =
        Section(document, name, source, errors, {"rotation", "intensity", "color"});
    if (!section) {
        return;
    }
    if (auto rotation = Point(*section, "rotation", source, name, errors)) {
        out.rotation = *rotation;
    }
    if (auto intensity = Number(*section, "intensity", source, name, errors)) {
        Require(*intensity >= 0.0f, errors, Where(source, name, "intensity"),
                "must not be negative");
        out.intensity = *intensity;
    }
    if (auto color = Colour(*section, "color", source, name, errors)) {
        out.color = *color;
    }
}

// Taller than any screen: a threshold above it would only ever draw low detail.
constexpr float MaxFigurePixels = 4000.0f;

// The only reader with optional fields: idleCycleSeconds is required, while the two pixel
// thresholds keep the values the settings started with when they are left out.
void ReadPerson(const json& document, const std::string& source, SceneSettings& out,
                Errors& errors) {
    constexpr std::string_view name = "person";
    const json* section =
        Section(document, name, source, errors,
                {"idleCycleSeconds", "lowDetailBelowPixels", "tinyDetailBelowPixels"});
    if (!section) {
        return;
    }
    if (auto cycle = Number(*section, "idleCycleSeconds", source, name, errors)) {
        Require(*cycle > 0.0f, errors, Where(source, name, "idleCycleSeconds"), "must be above 0");
        out.person.idleCycleSeconds = *cycle;
    }
    // Content folders from before figures had levels of detail leave them out.
    for (std::string_view key : {"lowDetailBelowPixels", "tinyDetailBelowPixels"}) {
        // Asked before Number, which would report an absent key as an error.
        if (!section->contains(key)) {
            continue;
        }
        if (auto pixels = Number(*section, key, source, name, errors)) {
            const bool inRange = *pixels >= 0.0f && *pixels <= MaxFigurePixels;
            Require(inRange, errors, Where(source, name, key), "must lie between 0 and 4000");
            // A refused threshold is not stored, so the comparison after the loop works with the
            // starting value instead of a number already reported as out of range.
            if (inRange) {
                (key == "lowDetailBelowPixels" ? out.person.lowDetailBelowPixels
                                               : out.person.tinyDetailBelowPixels) = *pixels;
            }
        }
    }
    // Runs even when the document gives one threshold or neither, so a single one is held against
    // the starting value of the other. Equal thresholds pass.
    Require(out.person.tinyDetailBelowPixels <= out.person.lowDetailBelowPixels, errors,
            Where(source, name, "tinyDetailBelowPixels"),
            "must not lie above lowDetailBelowPixels");
}

}  // namespace

// Read errors are passed on as they are. On success the path doubles as the source name that opens
// each message.
SceneSettingsLoadResult SceneSettingsLoader::LoadFile(const std::string& path) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        SceneSettingsLoadResult result;
        result.errors = text.Errors();
        return result;
    }
    return LoadText(text.Value(), path);
}

// Parsing faults and a document that is not an object end the load at once, since no section could
// be read from it. Every later problem is collected.
SceneSettingsLoadResult SceneSettingsLoader::LoadText(std::string_view text,
                                                      const std::string& sourceName) {
    SceneSettingsLoadResult result;
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        result.errors = parsed.Errors();
        return result;
    }
    const json& document = parsed.Value();
    if (!document.is_object()) {
        result.errors.push_back(sourceName + ": must hold one JSON object");
        return result;
    }
    // Has to match the sections read below: a reader whose name is not listed here would have its
    // section reported as unknown.
    const std::initializer_list<std::string_view> sections{
        "levelController", "waitingLine", "vehicleQueue", "camera",
        "menuLight",       "gameLight",   "person"};
    for (const auto& [key, value] : document.items()) {
        bool known = false;
        for (std::string_view section : sections) {
            known = known || section == key;
        }
        if (!known) {
            result.errors.push_back(sourceName + ": " + key + ": is not a known field");
        }
    }
    SceneSettings settings;
    ReadLevelController(document, sourceName, settings, result.errors);
    ReadWaitingLine(document, sourceName, settings, result.errors);
    ReadVehicleQueue(document, sourceName, settings, result.errors);
    ReadCamera(document, sourceName, settings, result.errors);
    ReadLight(document, "menuLight", sourceName, settings.menuLight, result.errors);
    ReadLight(document, "gameLight", sourceName, settings.gameLight, result.errors);
    ReadPerson(document, sourceName, settings, result.errors);
    // With any error the result keeps its default-built settings, so callers should look at Ok()
    // before using them.
    if (result.errors.empty()) {
        result.settings = settings;
    }
    return result;
}
