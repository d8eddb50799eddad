/*
 * Plays clips through AudioSource on SDL's dummy driver and reads the outcome back from SDL_mixer
 * itself: which channels play, at what volume, and whether they are paused. The fixture opens a
 * device first and then loads a ten-second clip, which outlasts a test's checks, and a 0.05-second
 * one, which ends while the test waits. Other tests cover volume mapping, opening and refusing
 * devices, running without any device, the single music stream, and a device left open until the
 * process exits.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "AudioDriverScope.h"
#include "AudioTestFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerChannels.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::MixerChannels;

namespace {

// Passing -1 asks for the channel count without changing it. Mix_Playing also counts paused
// channels, which the pausing test relies on.
std::vector<int> PlayingChannels() {
    std::vector<int> playing;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (Mix_Playing(c) != 0) {
            playing.push_back(c);
        }
    }
    return playing;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The device is opened before the clips are loaded, because a clip gets its mixer chunk only
    // when a device is open.
    void SetUp() override {
        ASSERT_TRUE(device.Open(settings));
        longClip = AudioClip::Load(WriteTone(folder, "long.wav", 10.0));
        shortClip = AudioClip::Load(WriteTone(folder, "short.wav", 0.05));
        ASSERT_TRUE(longClip && shortClip);
    }

    // The driver scope comes before the device, so it is set when SetUp opens the device and is
    // undone only after the device is gone.
    AudioDriverScope driver{"dummy"};
    AudioDevice::Settings settings;
    AudioDevice device;
    TempFolder folder;
    std::shared_ptr<const AudioClip> longClip;
    std::shared_ptr<const AudioClip> shortClip;
};

}  // namespace

TEST(AudioSourceVolume, MapsZeroToOneOntoTheMixerRangeAndClampsTheRest) {
    struct Case {
        float volume;
        int mixer;
    };
    // The volume is scaled by 128 and made whole: 0.5 gives 64 and 0.15 gives 19.2, so 19. NaN
    // must give silence, since it fails any ordinary comparison against a range.
    const Case cases[] = {{0.0f, 0},
                          {1.0f, MIX_MAX_VOLUME},
                          {0.5f, 64},
                          {0.15f, 19},
                          {-0.2f, 0},
                          {3.0f, MIX_MAX_VOLUME},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), MIX_MAX_VOLUME}};
    for (const Case& c : cases) {
        EXPECT_EQ(AudioSource::MixerVolume(c.volume), c.mixer) << c.volume;
    }
    // The stored volume is clamped as well, not just the mixer value, and this works with no
    // device open.
    AudioSource source;
    source.SetVolume(7.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayStartsTheClipAndStopEndsIt) {
    AudioSource source;
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // no clip yet
    EXPECT_FALSE(source.isPlaying());

    source.SetClip(longClip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Play();  // restarts rather than adding a second copy
    EXPECT_EQ(PlayingChannels().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(PlayingChannels().empty());
}

TEST_F(AudioSourceTest, AClipEndsByItselfUnlessItLoops) {
    AudioSource once;
    once.SetClip(shortClip);
    once.Play();
    EXPECT_TRUE(WaitFor([&] { return !once.isPlaying(); }));

    AudioSource looping;
    looping.SetClip(shortClip);
    looping.SetLoop(true);
    looping.Play();
    // Waits four clip lengths, about 200 ms for the 0.05-second clip, so a source that ignored the
    // loop flag would have gone quiet by then.
    SDL_Delay(static_cast<Uint32>(shortClip->length() * 4000));
    EXPECT_TRUE(looping.isPlaying());
}

// A one-shot's channel volume is 128 times the source volume times its own scale. At source volume
// 0.5 the clip gives 64 and the one-shots give 64 and 32; the null clip adds no channel.
TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndPlayAtTheSourceVolumeTimesTheirScale) {
    AudioSource source;
    source.SetVolume(0.5f);
    source.SetClip(longClip);
    source.Play();
    source.PlayOneShot(longClip, 1.0f);
    source.PlayOneShot(longClip, 0.5f);
    source.PlayOneShot(nullptr);
    std::vector<int> volumes;
    for (int c : PlayingChannels()) {
        volumes.push_back(Mix_Volume(c, -1));
    }
    // Sorted because the test does not depend on which sound got which channel.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{32, 64, 64}));

    // Each one-shot must remember its scale: raising the source to 1.0 turns 32 into 64, not 128,
    // while the other two sounds go from 64 to 128.
    source.SetVolume(1.0f);  // reaches what is already playing
    volumes.clear();
    for (int c : PlayingChannels()) {
        volumes.push_back(Mix_Volume(c, -1));
    }
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{64, 128, 128}));

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(PlayingChannels().empty());
}

// The device is reopened with two channels and nine long sounds are started, so the mixer has to
// grow instead of dropping or cutting off a sound.
TEST_F(AudioSourceTest, MoreOverlappingSoundsThanChannelsAddChannels) {
    device.Close();
    settings.mixChannels = 2;
    ASSERT_TRUE(device.Open(settings));
    // Loaded again under the reopened device, instead of reusing longClip from before the close.
    auto clip = AudioClip::Load(WriteTone(folder, "again.wav", 10.0));
    AudioSource source;
    for (int i = 0; i < 9; ++i) {
        source.PlayOneShot(clip);
    }
    EXPECT_EQ(PlayingChannels().size(), 9u);
    EXPECT_GE(MixerChannels::ChannelCount(), 9);
}

// Channel numbers are reused, so a source that only remembered its number would stop or mute a
// stranger's sound. Here the first source's clip has ended and the second one plays on the freed
// channel.
TEST_F(AudioSourceTest, ASourceNeverStopsASoundThatReusedItsFinishedChannel) {
    AudioSource first;
    first.PlayOneShot(shortClip);
    ASSERT_TRUE(WaitFor([&] { return !first.isPlaying(); }));

    AudioSource second;
    second.SetClip(longClip);
    second.Play();  // the first free channel: the one the first source used
    // Neither call may reach the second source: its sound goes on, and its channel keeps the full
    // volume instead of dropping to 0.
    first.Stop();
    first.SetVolume(0.0f);
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FALSE(first.isPlaying());
    ASSERT_EQ(PlayingChannels().size(), 1u);
    EXPECT_EQ(Mix_Volume(PlayingChannels()[0], -1), MIX_MAX_VOLUME);
}

TEST_F(AudioSourceTest, AOneShotOutlivesTheCallersClipAndEndsWithItsSource) {
    {
        AudioSource source;
        auto clip = AudioClip::Load(WriteTone(folder, "kept.wav", 10.0));
        source.PlayOneShot(clip);
        // Drops the test's only reference while the sound plays, so the source's side must keep
        // the samples alive until the sound ends.
        clip.reset();
        EXPECT_TRUE(source.isPlaying());
    }
    // The source was destroyed with about ten seconds left to play, so its destruction must have
    // halted the channel.
    EXPECT_TRUE(PlayingChannels().empty());
}

TEST_F(AudioSourceTest, PausingHoldsPlayingAndNewSounds) {
    AudioSource source;
    source.SetClip(longClip);
    source.Play();
    device.SetPaused(true);
    // Started during the pause, this sound must be held too, so pausing cannot apply only to the
    // channels busy at the moment of the call.
    source.PlayOneShot(longClip);
    const std::vector<int> playing = PlayingChannels();
    ASSERT_EQ(playing.size(), 2u);
    for (int c : playing) {
        EXPECT_NE(Mix_Paused(c), 0) << c;
    }
    // A paused sound still counts as playing, so callers cannot use isPlaying to detect a pause.
    EXPECT_TRUE(source.isPlaying());
    device.SetPaused(false);
    for (int c : playing) {
        EXPECT_EQ(Mix_Paused(c), 0) << c;
    }
}

TEST_F(AudioSourceTest, ClosingTheDeviceSilencesEverySource) {
    AudioSource source;
    source.SetClip(longClip);
    source.SetLoop(true);
    source.Play();
    device.Close();
    EXPECT_FALSE(source.isPlaying());
    // Playing on a closed device must do nothing, even though the source still has its clip and
    // loop flag.
    source.Play();
    source.PlayOneShot(longClip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(AudioDevice::Active());
}

TEST(AudioDeviceTest, OnlyOneDeviceOpensAndBadSettingsAreRefused) {
    AudioDriverScope driver("dummy");
    AudioDevice first;
    ASSERT_TRUE(first.Open());
    EXPECT_TRUE(first.Open());  // already open: fine
    AudioDevice second;
    // Refused while the first device is open; the last Open in this test succeeds because the
    // first was closed.
    EXPECT_FALSE(second.Open());
    first.Close();
    AudioDevice::Settings bad;
    bad.frequency = 0;
    EXPECT_FALSE(second.Open(bad));
    // Resets the frequency, so that the zero channel count alone causes the next refusal.
    bad = {};
    bad.mixChannels = 0;
    EXPECT_FALSE(second.Open(bad));
    // The two refused attempts must leave nothing behind that blocks a proper open with the
    // default settings.
    EXPECT_TRUE(second.Open());
}

TEST(AudioHeadless, WithoutADeviceEverythingWorksSilently) {
    // A driver name SDL does not know makes Open fail, which puts the rest of the test on the
    // headless path.
    AudioDriverScope driver("no-such-driver");
    AudioDevice device;
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(AudioDevice::Active());
    device.SetPaused(true);

    TempFolder folder;
    auto clip = AudioClip::Load(WriteTone(folder, "quiet.wav", 0.5));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5f, 0.001f);
    AudioSource source;
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(0.3f);
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    // Without a device nothing ever counts as playing, even a looping source, so code that waits
    // for a sound to end does not hang.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    source.Stop();
}

// SDL_mixer has one music stream for the whole process, apart from its channels, so sources must
// take turns and know whether the stream is still theirs.
TEST_F(AudioSourceTest, StreamedMusicPlaysLoopsPausesAndOnlyItsOwnSourceStopsIt) {
    const auto music = AudioClip::Load(COASTER_BINARY_DIR "/content/audio/BgmTrack.ogg");
    ASSERT_TRUE(music && music->music() != nullptr);
    AudioSource bgm;
    bgm.SetClip(music);
    bgm.SetLoop(true);
    bgm.SetVolume(0.5f);
    bgm.Play();
    EXPECT_TRUE(bgm.isPlaying());
    // The music volume uses the same mapping as channels: 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), AudioSource::MixerVolume(0.5f));
    EXPECT_TRUE(PlayingChannels().empty()) << "music streams, it takes no mixer channel";

    device.SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    device.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // A second source starting music takes the stream; the first one's Stop leaves it alone.
    AudioSource other;
    other.SetClip(music);
    other.Play();
    // Losing the stream ends playing for the first source, although its Stop was not called and it
    // was set to loop.
    EXPECT_FALSE(bgm.isPlaying());
    bgm.Stop();
    EXPECT_TRUE(other.isPlaying());
    other.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // Music is not a one-shot: nothing plays.
    other.PlayOneShot(music);
    EXPECT_FALSE(other.isPlaying());
}

// In a child process of its own, since afterwards no device opens again in that process.
TEST(AudioDeviceTest, ADeviceLeftToTheProcessExitSilencesAtCloseAndNoneOpensAgain) {
    // This style starts the test program afresh for the child instead of only forking, so no audio
    // thread of the parent is carried over. The child repeats the lines above the exit check and
    // writes a tone of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AudioDriverScope driver("dummy");
    TempFolder folder;
    const std::string tone = WriteTone(folder, "tone.wav", 10.0);
    // The child returns 0 only if the device opened, the clip played, Close silenced everything
    // and a second device was refused. It leaves through std::exit, so the destructors of the
    // block's locals do not run.
    EXPECT_EXIT(
        {
            AudioDevice device;
            const bool opened = device.Open();
            AudioSource source;
            source.SetClip(AudioClip::Load(tone));
            source.Play();
            const bool played = source.isPlaying();
            device.LeaveToProcessExit();
            device.Close();
            const bool silent =
                !source.isPlaying() && !AudioDevice::Active() && Mix_Playing(-1) == 0;
            AudioDevice again;
            const bool refused = !again.Open();
            std::exit(opened && played && silent && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
