/*
 * Guards the single music stream with a serial number, so that control passes to whoever started
 * music last. A successful Start replaces the owner, after which calls with an older serial have
 * no effect.
 */
#include "engine/audio/MusicStream.h"

namespace engine {

namespace {

struct StreamState {
    std::uint64_t owner = 0;
    std::uint64_t lastSerial = 0;
    bool paused = false;
};

StreamState& State() {
    static StreamState state;
    return state;
}

}  // namespace

std::uint64_t MusicStream::Start(Mix_Music* music, int loops, int volume) {
    StreamState& state = State();
    if (music == nullptr || Mix_PlayMusic(music, loops) != 0) {
        return 0;
    }
    Mix_VolumeMusic(volume);
    // Starting music ends the mixer's pause, so it is put back for the new piece.
    if (state.paused) {
        Mix_PauseMusic();
    }
    state.owner = ++state.lastSerial;
    return state.owner;
}

bool MusicStream::Owns(std::uint64_t serial) {
    // Zero means no music, both as a caller's serial and as the owner.
    return serial != 0 && serial == State().owner;
}

bool MusicStream::IsPlaying(std::uint64_t serial) {
    return Owns(serial) && Mix_PlayingMusic() != 0;
}

void MusicStream::Halt(std::uint64_t serial) {
    if (Owns(serial)) {
        Mix_HaltMusic();
        State().owner = 0;
    }
}

void MusicStream::SetVolume(std::uint64_t serial, int volume) {
    if (Owns(serial)) {
        Mix_VolumeMusic(volume);
    }
}

void MusicStream::SetPaused(bool paused) {
    State().paused = paused;
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void MusicStream::Reset() {
    StreamState& state = State();
    // lastSerial is kept, so a serial from before the reset never becomes valid again.
    state.owner = 0;
    state.paused = false;
}

}  // namespace engine
