#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

// Chooses SDL's audio driver for the scope of a test and restores the previous choice after.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            previous = old;
            hadPrevious = true;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (hadPrevious) {
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;

private:
    std::string previous;
    bool hadPrevious = false;
};

// Waits, within a generous bound, until cond holds; true if it did.
template <typename Cond>
bool WaitFor(Cond cond, int maxMilliseconds = 10000) {
    for (int waited = 0; waited < maxMilliseconds; waited += 5) {
        if (cond()) {
            return true;
        }
        SDL_Delay(5);
    }
    return cond();
}
