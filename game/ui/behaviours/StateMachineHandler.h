#pragma once

#include "engine/core/Event.h"

// Attached to animation states: logs every entry and exit and announces each exit with the
// short name hash of the state left.
class StateMachineHandler {
public:
    static engine::Event<int> OnStateExitEvent;

    void OnStateEnter(int shortNameHash);
    void OnStateExit(int shortNameHash);
};
