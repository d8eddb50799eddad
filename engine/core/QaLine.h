#pragma once

#include <string>
#include <vector>

namespace engine {

// One command line of a QA script, split into words.
struct QaLine {
    std::string file;
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // the words after the command
    std::string text;               // everything after the command, trimmed
};

}  // namespace engine
