#pragma once

#include <string>

// What an edit of a level record did: whether the record changed, and a message for the
// designer when it was refused or did something worth saying.
struct EditResult {
    bool changed = false;
    std::string message;

    static EditResult Changed(std::string note = {}) { return {true, std::move(note)}; }
    static EditResult Unchanged(std::string reason = {}) { return {false, std::move(reason)}; }
};
