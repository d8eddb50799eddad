/*
 * Turns a solver's answer into one line of JSON and back again. Write lays the fields out under
 * fixed keys, and Read looks up the same keys, so a key changed on one side must change on the
 * other. Read parses without exceptions, takes the two fields it checks itself, then hands the
 * rest to small helpers that give back an empty optional and a reason when a field is missing or
 * of the wrong kind. The answer is handed out only when every field has passed.
 */
#include "game/authoring/SolutionJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/board/JsonFieldReader.h"

using nlohmann::json;

namespace {

// Reads a share of wins from 0 to 1, both ends included; an integer such as 1 is accepted too, as
// the JSON library counts it as a number.
std::optional<double> Share(const json& document, const char* key, std::string& error) {
    auto it = document.find(key);
    if (it == document.end() || !it->is_number()) {
        error = std::string(key) + ": must be a number";
        return std::nullopt;
    }
    const double value = it->get<double>();
    // NaN compares false with both bounds, so only the isfinite test turns it away.
    if (!std::isfinite(value) || value < 0.0 || value > 1.0) {
        error = std::string(key) + ": must be 0 to 1";
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> Count(const json& document, const char* key, std::string& error) {
    auto it = document.find(key);
    // The end iterator must not be dereferenced, so a missing key becomes an empty value here and
    // shares the refusal below with a wrong kind or a negative number.
    std::optional<std::int32_t> value = it == document.end() ? std::nullopt : JsonInt32(*it);
    if (!value || *value < 0) {
        error = std::string(key) + ": must be a whole number, 0 or more";
        return std::nullopt;
    }
    return value;
}

std::optional<bool> Flag(const json& document, const char* key, std::string& error) {
    auto it = document.find(key);
    if (it == document.end() || !it->is_boolean()) {
        error = std::string(key) + ": must be true or false";
        return std::nullopt;
    }
    return it->get<bool>();
}

// Appends to taps as it goes, so a bad entry late in the list leaves the earlier ones behind; Read
// then drops the whole solution.
bool ReadTaps(const json& document, std::vector<IntTuple>& taps, std::string& error) {
    auto it = document.find("shortestWin");
    if (it == document.end() || !it->is_array()) {
        error = "shortestWin: must be a list of [row, column]";
        return false;
    }
    for (const json& tap : *it) {
        // The size is checked before indexing, as a const JSON array must not be read past its
        // end. [3, 4] gives row 3 and column 4, while [3] and [3, 4, 5] are refused.
        std::optional<std::int32_t> row =
            tap.is_array() && tap.size() == 2 ? JsonInt32(tap[0]) : std::nullopt;
        std::optional<std::int32_t> col =
            tap.is_array() && tap.size() == 2 ? JsonInt32(tap[1]) : std::nullopt;
        if (!row || !col) {
            error = "shortestWin: must be a list of [row, column]";
            return false;
        }
        taps.push_back({*row, *col});
    }
    return true;
}

}  // namespace

std::string SolutionJson::Write(const LevelSolution& solution) {
    json taps = json::array();
    for (const IntTuple& tap : solution.shortestWin) {
        taps.push_back({tap.Item1, tap.Item2});
    }
    json document{{"error", solution.error},
                  {"decided", solution.decided},
                  {"winnable", solution.winnable},
                  {"shortestWin", taps},
                  {"firstTaps", solution.firstTaps},
                  {"winningFirstTaps", solution.winningFirstTaps},
                  {"randomWinShare", solution.randomWinShare},
                  {"carefulWinShare", solution.carefulWinShare},
                  {"playouts", solution.playouts},
                  {"statesExplored", solution.statesExplored}};
    return document.dump() + "\n";
}

std::optional<LevelSolution> SolutionJson::Read(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the solver's answer is not a JSON object";
        return std::nullopt;
    }
    LevelSolution solution;
    auto message = document.find("error");
    if (message == document.end() || !message->is_string()) {
        error = "error: must be a text";
        return std::nullopt;
    }
    solution.error = message->get<std::string>();
    auto states = document.find("statesExplored");
    // The parser stores only whole numbers without a minus sign as unsigned, so -1 and 3.0 both
    // fail here.
    if (states == document.end() || !states->is_number_unsigned()) {
        error = "statesExplored: must be a whole number, 0 or more";
        return std::nullopt;
    }
    solution.statesExplored = states->get<std::size_t>();
    // All these reads run before the test below and share one error text, so with several bad
    // fields the last one read is reported: if decided and playouts are both wrong, the reason
    // names playouts. ReadTaps runs only when the others are good.
    auto decided = Flag(document, "decided", error);
    auto winnable = Flag(document, "winnable", error);
    auto firstTaps = Count(document, "firstTaps", error);
    auto winningFirstTaps = Count(document, "winningFirstTaps", error);
    auto playouts = Count(document, "playouts", error);
    auto randomShare = Share(document, "randomWinShare", error);
    auto carefulShare = Share(document, "carefulWinShare", error);
    if (!decided || !winnable || !firstTaps || !winningFirstTaps || !playouts || !randomShare ||
        !carefulShare || !ReadTaps(document, solution.shortestWin, error)) {
        return std::nullopt;
    }
    solution.decided = *decided;
    solution.winnable = *winnable;
    solution.firstTaps = *firstTaps;
    solution.winningFirstTaps = *winningFirstTaps;
    solution.playouts = *playouts;
    solution.randomWinShare = *randomShare;
    solution.carefulWinShare = *carefulShare;
    return solution;
}
