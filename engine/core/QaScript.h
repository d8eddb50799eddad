#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/QaCommandRegistry.h"

namespace engine {

class QaSession;

// A QA script, every line validated before any runs. One command per line: the command word,
// then its arguments separated by spaces or tabs. Blank lines and lines whose first non-blank
// character is '#' are ignored.
class QaScript {
public:
    // Every bad line adds "file:line: what is wrong (usage: ...)" to errors; the script is only
    // usable when errors stayed empty.
    static QaScript Parse(std::string_view source, const std::string& fileName,
                          const QaCommandRegistry& registry, std::vector<std::string>& errors);
    // As Parse, reading the file; an unreadable file is one error.
    static std::optional<QaScript> Load(const std::string& path, const QaCommandRegistry& registry,
                                        std::vector<std::string>& errors);

    // Runs the steps in order until the last one, a quit command, or the game asking to quit.
    void Run(QaSession& session) const;
    std::size_t StepCount() const { return steps.size(); }

private:
    struct Step {
        int line;
        QaAction action;
    };
    std::vector<Step> steps;
};

}  // namespace engine
