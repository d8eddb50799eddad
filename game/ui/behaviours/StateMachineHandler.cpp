/*
 * Passes each state exit on through one static event, so a listener hears every handler's exits,
 * told apart only by hash.
 */
#include "game/ui/behaviours/StateMachineHandler.h"

#include "engine/core/Log.h"

engine::Event<int> StateMachineHandler::OnStateExitEvent;

void StateMachineHandler::OnStateEnter(int /*shortNameHash*/) {
    engine::Log::Info("OnStateEnter");
}

void StateMachineHandler::OnStateExit(int shortNameHash) {
    engine::Log::Info("OnStateExit");
    OnStateExitEvent.Raise(shortNameHash);
}
