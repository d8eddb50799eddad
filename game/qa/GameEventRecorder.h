#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

// Writes every game event, as it is raised, as one JSON line:
//   {"frame": 12, "time": 0.2, "event": "VehicleQueue.OnVehicleArrival", "args": ["SkyBlue"]}
// frame counts the frames from 0 and time is the run's realtimeSinceStartup, so two runs with
// the same seed and script write the same file.
class GameEventRecorder {
public:
    // Starts an empty file; false (with the reason in error) when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out.is_open(); }

private:
    void Write(const char* event, nlohmann::json args);
    template <typename... Args, typename Encode>
    void Listen(engine::Event<Args...>& event, const char* name, Encode encode);
    void ListenToFlow();
    void ListenToBoard();
    void ListenToStore();
    void ListenToEconomy();
    void ListenToAds();

    std::ofstream out;
    std::vector<engine::ScopedConnection> connections;
};
