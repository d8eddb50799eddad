#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/QaLine.h"

namespace engine {

class QaSession;

// What one validated script line does when its turn comes.
using QaAction = std::function<void(QaSession&)>;

// The commands a QA script may use. A command's parser checks its arguments when the script is
// loaded (before anything runs) and turns the line into an action, or returns an empty action
// and says what is wrong in error. Later layers register their own commands beside the
// built-in ones.
class QaCommandRegistry {
public:
    using Parser = std::function<QaAction(const QaLine& line, std::string& error)>;

    // The registry with frames, wait, log, background and quit.
    static QaCommandRegistry WithBuiltins();

    // Refused (false, with an error logged) for an empty or taken name or an empty parser.
    bool Register(const std::string& name, std::string usage, Parser parser);
    bool Has(const std::string& name) const { return commands.contains(name); }
    const Parser* FindParser(const std::string& name) const;
    const std::string& Usage(const std::string& name) const;

private:
    struct Command {
        std::string usage;
        Parser parser;
    };
    std::map<std::string, Command, std::less<>> commands;
};

}  // namespace engine
