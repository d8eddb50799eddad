#pragma once

#include <memory>

namespace engine {

struct RoutineTask;

// Refers to a running routine; stays valid (and reports not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}
    std::weak_ptr<RoutineTask> task;
};

}  // namespace engine
