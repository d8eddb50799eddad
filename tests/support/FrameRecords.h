#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"

// What a fixture saw happen, each named and stamped with the frame it happened in (and a value,
// such as the colour of an arriving car), so tests can check timings to the frame.
class FrameRecords {
public:
    struct Record {
        std::string name;
        std::int64_t frame;
        int value = 0;
    };

    // Stamps the record with the current frame.
    void Note(std::string name, int value = 0);
    // From now on notes "arrival" (with the car's ColorName), "full", "won" and "lost" as the
    // puzzle raises them.
    void ListenToThePuzzle();

    int Count(const std::string& name) const;
    // Frame of the n-th (from 0) record with that name, or -1.
    std::int64_t FrameOf(const std::string& name, int n = 0) const;
    // The values of the records with that name, in the order they came.
    std::vector<int> Values(const std::string& name) const;

private:
    std::vector<Record> records;
    std::vector<engine::ScopedConnection> connections;
};
