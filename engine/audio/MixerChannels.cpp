/*
 * Hands out mixer channels and remembers which start last took each one. Start finds or adds a
 * channel, plays the chunk and stamps the channel with a fresh serial; the other calls compare
 * that stamp with the caller's Playback before touching the mixer. The table is shared by the
 * whole process and is empty while no device is open.
 */
#include "engine/audio/MixerChannels.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct ChannelTable {
    std::vector<std::uint64_t> owners;  // serial of the playback last started on each channel
    std::uint64_t nextSerial = 1;
    bool paused = false;
};

ChannelTable& Table() {
    static ChannelTable table;
    return table;
}

}  // namespace

void MixerChannels::Reset(int channelCount) {
    // Serial 0 is never given out, so a fresh channel belongs to nobody. nextSerial runs on, so
    // playbacks from before the reset cannot match later ones.
    Table().owners.assign(static_cast<std::size_t>(std::max(0, channelCount)), 0);
    Table().paused = false;
}

void MixerChannels::SetPaused(bool paused) {
    if (ChannelCount() == 0) {
        return;
    }
    Table().paused = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int MixerChannels::ChannelCount() {
    return static_cast<int>(Table().owners.size());
}

int MixerChannels::FreeChannel() {
    ChannelTable& table = Table();
    const int count = ChannelCount();
    for (int c = 0; c < count; ++c) {
        if (Mix_Playing(c) == 0) {
            return c;
        }
    }
    if (count == 0 || count >= MostChannels) {
        return -1;
    }
    // Doubles up to the limit: 32 busy channels become 64, and the first new one has index 32, the
    // old count.
    const int grown = std::min(count * 2, MostChannels);
    if (Mix_AllocateChannels(grown) != grown) {
        return -1;
    }
    table.owners.resize(static_cast<std::size_t>(grown), 0);
    return count;
}

MixerChannels::Playback MixerChannels::Start(Mix_Chunk* chunk, int loops, int volume) {
    if (chunk == nullptr || ChannelCount() == 0) {
        return {};
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Every audio channel is busy; a sound was dropped");
        return {};
    }
    // A channel keeps the volume of its previous sound, so the new one is set before playing
    // starts.
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loops) != channel) {
        Log::Warning(std::string("A sound could not be played: ") + Mix_GetError());
        return {};
    }
    ChannelTable& table = Table();
    if (table.paused) {
        // The earlier pause of all channels does not hold a sound started after it.
        Mix_Pause(channel);
    }
    const std::uint64_t serial = table.nextSerial++;
    table.owners[static_cast<std::size_t>(channel)] = serial;
    return {channel, serial};
}

bool MixerChannels::Owns(const Playback& playback) {
    const ChannelTable& table = Table();
    // If serial 7 ended on channel 3 and serial 8 now plays there, a Halt for 7 finds 8 and does
    // nothing. The range check covers a table that Reset has shrunk.
    return playback.channel >= 0 && playback.channel < ChannelCount() &&
           table.owners[static_cast<std::size_t>(playback.channel)] == playback.serial;
}

bool MixerChannels::IsPlaying(const Playback& playback) {
    // The mixer counts a paused channel as playing, so pausing does not make sources drop their
    // voices.
    return Owns(playback) && Mix_Playing(playback.channel) != 0;
}

void MixerChannels::Halt(const Playback& playback) {
    if (IsPlaying(playback)) {
        Mix_HaltChannel(playback.channel);
    }
}

void MixerChannels::SetVolume(const Playback& playback, int volume) {
    if (IsPlaying(playback)) {
        Mix_Volume(playback.channel, volume);
    }
}

}  // namespace engine
