#pragma once

#include <memory>

#include "../GameSession.h"

// Hands a run of the game to the browser: one runtime step per animation frame, so the page is
// never blocked. The loop keeps the session until the game asks to quit, which ends the loop and
// frees it; Start itself returns at once.
class BrowserMainLoop {
public:
    static void Start(std::unique_ptr<GameSession> session);
};
