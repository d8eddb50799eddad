#pragma once

#include <string>

// One thing wrong with a content record: the field it is in and what is wrong with it.
struct RecordFault {
    std::string field;
    std::string message;
};
