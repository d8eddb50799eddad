/*
 * Turns script text into a list of ready actions and runs them against a session. Parse cuts the
 * source into lines, splits each into a command and its arguments, and asks the registry's parser
 * for an action. Errors are gathered across the whole source, so one pass reports every bad line.
 * Load adds file reading and withholds the script if any line failed, while Run only walks the
 * finished steps.
 */
#include "engine/core/QaScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/QaSession.h"

namespace engine {

namespace {

// The carriage return counts as blank, so files with Windows line endings parse the same.
constexpr std::string_view blanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = text.find_first_not_of(blanks, pos)) != std::string_view::npos) {
        const std::size_t end = text.find_first_of(blanks, pos);
        // For the last word end is npos; substr clips the length, and the next search from npos
        // finds nothing and ends the loop.
        words.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

}  // namespace

QaScript QaScript::Parse(std::string_view source, const std::string& fileName,
                         const QaCommandRegistry& registry, std::vector<std::string>& errors) {
    QaScript script;
    int number = 0;
    std::size_t start = 0;
    // For "a\nb", of size 3, start goes 0, 2, 4 and the loop stops. The last line needs no
    // newline.
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) {
            end = source.size();
        }
        const std::string_view raw = source.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++number;
        const std::string_view content = Trim(raw);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        QaLine line;
        line.file = fileName;
        line.number = number;
        const std::size_t commandEnd = content.find_first_of(blanks);
        line.command = std::string(content.substr(0, commandEnd));
        // A lone command has no end position, and substr from npos would throw. For "log  hi
        // there" the text is "hi there" and the args are "hi" and "there".
        if (commandEnd != std::string_view::npos) {
            line.text = std::string(Trim(content.substr(commandEnd)));
        }
        line.args = Words(line.text);
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const QaCommandRegistry::Parser* parser = registry.FindParser(line.command);
        if (!parser) {
            errors.push_back(where + "unknown command '" + line.command + "'");
            continue;
        }
        std::string error;
        QaAction action = (*parser)(line, error);
        if (!action) {
            errors.push_back(where + (error.empty() ? "bad arguments" : error) +
                             " (usage: " + registry.Usage(line.command) + ")");
            continue;
        }
        script.steps.push_back({number, std::move(action)});
    }
    return script;
}

std::optional<QaScript> QaScript::Load(const std::string& path, const QaCommandRegistry& registry,
                                       std::vector<std::string>& errors) {
    std::error_code ec;
    std::ifstream file;
    // Refuses directories, which some platforms let a stream open. The error code overload reports
    // failure as false instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        errors.push_back(path + ": cannot read the script");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        errors.push_back(path + ": cannot read the script");
        return std::nullopt;
    }
    // The caller's list may already hold messages from elsewhere, so only growth counts as
    // failure.
    const std::size_t before = errors.size();
    QaScript script = Parse(text.str(), path, registry, errors);
    if (errors.size() != before) {
        return std::nullopt;
    }
    return script;
}

void QaScript::Run(QaSession& session) const {
    for (const Step& step : steps) {
        // Checked before each step, so whatever follows a quit is skipped.
        if (session.Finished()) {
            return;
        }
        step.action(session);
    }
}

}  // namespace engine
