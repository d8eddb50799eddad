#pragma once

// Whether the level has come to rest after a tap: the board takes taps, no passenger walks,
// steps out of a spawner or boards, no loss check is pending, and the car at the platform stands
// there waiting for more passengers; or the last car is full, or the level is lost. Only then
// does a tap meet the board that the one before it left.
class BoardAtRest {
public:
    static bool Now();
};
