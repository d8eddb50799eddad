#pragma once

#include <nlohmann/json.hpp>

#include "ContentReport.h"

// The report for machines: whether all is well, every fault, and per level its figures and
// shortest win.
class ReportJson {
public:
    static nlohmann::json Write(const ContentReport& report);
};
