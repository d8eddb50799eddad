/*
 * Tests AudioManager by looking at the voices the mixer is really playing, their volumes, the
 * child objects the manager makes and the messages it logs. The usual order is to fill a sound
 * folder, build the systems from it, run one frame so that the music starts, and then play effects
 * or flip the sound switch. Anything that must affect start-up, such as a left-out file, a stored
 * preference, a closed device or a removed music source, has to be arranged before that first
 * frame. The last test covers the clip loader by itself, without the scene fixture.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <vector>

#include "AudioSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "game/flow/AppConstants.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace {

// Expected volumes go through the same conversion as the sources use, so they can be compared as
// exact integers in the mixer's own scale.
const int FullVolume = engine::AudioSource::MixerVolume(1.0f);
const int MusicVolume = engine::AudioSource::MixerVolume(AppConstants::MusicVolumeFactor);

// Objects already marked destroyed are skipped, so one that is still listed under the parent but
// on its way out does not count.
std::vector<engine::GameObject*> ChildrenNamed(engine::Component& owner, std::string_view name) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : owner.transform().children()) {
        if (child->gameObject().name() == name && !child->gameObject().IsDestroyed()) {
            found.push_back(&child->gameObject());
        }
    }
    return found;
}

// The volumes at which this sound plays, one per voice.
std::vector<int> VolumesOf(const engine::AudioClip& clip) {
    std::vector<int> volumes;
    for (const Voice& voice : PlayingVoices()) {
        // Voices are matched by chunk pointer, so a clip playing twice gives two entries and a
        // silenced voice still gives one, with volume 0. An empty result means that the clip is
        // not playing at all.
        if (voice.chunk == clip.chunk()) {
            volumes.push_back(voice.volume);
        }
    }
    return volumes;
}

class AudioManagerTest : public AudioSceneFixture {};

}  // namespace

TEST_F(AudioManagerTest, TheMusicStartsOnTheFirstFrameLoopingAtFifteenPercent) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    AudioSourceComponent* bgm = audio.GetBgmSource();
    // Building the systems does not start the music; that waits for the first frame.
    EXPECT_FALSE(bgm->source().isPlaying());

    RunFrames(1);
    const auto music = audio.GetAudioClip(SoundEffect::BgmTrack);
    ASSERT_TRUE(music);
    EXPECT_EQ(bgm->source().clip(), music);
    EXPECT_TRUE(bgm->source().isPlaying());
    // Comparing the whole vector checks two things at once: exactly one voice plays the track, and
    // it has the music volume.
    EXPECT_EQ(VolumesOf(*music), std::vector<int>{MusicVolume});
    EXPECT_FLOAT_EQ(audio.GetSfxVolumeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBgmVolumeLevel(), 0.15f);
}

TEST_F(AudioManagerTest, EveryEffectPlaysItsOwnClipOnceOnTheSharedSource) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        // The track is skipped because PlaySound does not play it; a test further down covers
        // that.
        if (effect == SoundEffect::BgmTrack) {
            continue;
        }
        audio.PlaySound(effect);
        const auto clip = audio.GetAudioClip(effect);
        ASSERT_TRUE(clip) << SoundEffectName(effect);
        EXPECT_EQ(clip->name(), SoundEffectName(effect));
        EXPECT_EQ(VolumesOf(*clip), std::vector<int>{FullVolume}) << SoundEffectName(effect);
        // Ends this voice before the next effect, so that voices do not pile up over the loop.
        audio.GetOneshotSfxSource()->source().Stop();
    }
    // One child after all these effects shows that the source is made once and then reused.
    EXPECT_EQ(ChildrenNamed(audio, AudioManager::OneshotSourceName).size(), 1u);
    EXPECT_EQ(audio.GetOneshotSfxSource()->gameObject().transform().parent(), &audio.transform());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Audio source is active in hierarchy: True"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Clip Not Found"));
}

// A repeated effect gets a second voice instead of restarting the first, and a different clip
// played on the same source cuts off neither.
TEST_F(AudioManagerTest, RepeatedEffectsOverlapOnTheSharedSource) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    audio.PlaySound(SoundEffect::UiCoinPopIn);
    audio.PlaySound(SoundEffect::UiCoinPopIn);
    audio.PlayUIGenericClick();
    EXPECT_EQ(VolumesOf(*audio.GetAudioClip(SoundEffect::UiCoinPopIn)).size(), 2u);
    EXPECT_EQ(VolumesOf(*audio.GetAudioClip(SoundEffect::UiGenericButtonClick)).size(), 1u);
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesBothSourcesAndRestoresThemAtOnce) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    const auto music = audio.GetAudioClip(SoundEffect::BgmTrack);
    const auto arrival = audio.GetAudioClip(SoundEffect::VehicleArrival);
    // Started before the switch is flipped, so the test also covers a voice that is already under
    // way.
    audio.PlaySound(SoundEffect::VehicleArrival);

    gameManager->UpdateSound(false);
    EXPECT_FALSE(PlayerPrefsManager::GetSoundState());
    EXPECT_EQ(VolumesOf(*music), std::vector<int>{0});  // still playing, silent
    EXPECT_EQ(VolumesOf(*arrival), std::vector<int>{0});
    audio.PlaySound(SoundEffect::VehicleArrival);
    // An effect played while sound is off still takes a voice, at volume 0. That is why both
    // voices become audible when the switch goes back on.
    EXPECT_EQ(VolumesOf(*arrival), (std::vector<int>{0, 0}));

    gameManager->UpdateSound(true);
    EXPECT_EQ(VolumesOf(*music), std::vector<int>{MusicVolume});
    EXPECT_EQ(VolumesOf(*arrival), (std::vector<int>{FullVolume, FullVolume}));
    EXPECT_FLOAT_EQ(audio.GetSfxVolumeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(audio.GetBgmVolumeLevel(), AppConstants::MusicVolumeFactor);
}

TEST_F(AudioManagerTest, AStoredSoundOffStartsTheMusicSilent) {
    // Stored before the systems are built, so that the manager meets the preference when it starts
    // up.
    PlayerPrefsManager::SetSoundState(false);
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    const auto music = audio.GetAudioClip(SoundEffect::BgmTrack);
    // Sound off means volume 0, not stopped: the music runs on silently and can be turned up
    // without starting over.
    EXPECT_TRUE(audio.GetBgmSource()->source().isPlaying());
    EXPECT_EQ(VolumesOf(*music), std::vector<int>{0});
    audio.PlaySound(SoundEffect::UiPanelSlide);
    EXPECT_EQ(VolumesOf(*audio.GetAudioClip(SoundEffect::UiPanelSlide)), std::vector<int>{0});
}

// Levels at or below 0 turn sound off and levels of 1 or more turn it on, so -5 gives 0 and 7
// gives 1. The music level is that result times the music factor: 0 or 0.15.
TEST_F(AudioManagerTest, SetVolumeClampsTheLevelToOffOrOn) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    struct Case {
        int level;
        float sfx;
    };
    const Case cases[] = {{0, 0.0f},
                          {1, 1.0f},
                          {-5, 0.0f},
                          {7, 1.0f},
                          {std::numeric_limits<int>::min(), 0.0f},
                          {std::numeric_limits<int>::max(), 1.0f}};
    for (const Case& c : cases) {
        audio.SetVolume(c.level);
        EXPECT_FLOAT_EQ(audio.GetSfxVolumeLevel(), c.sfx) << c.level;
        EXPECT_FLOAT_EQ(audio.GetBgmVolumeLevel(), c.sfx * AppConstants::MusicVolumeFactor);
        // The source itself must carry the new volume at once, without another frame being run.
        EXPECT_FLOAT_EQ(audio.GetBgmSource()->source().volume(), audio.GetBgmVolumeLevel());
    }
}

TEST_F(AudioManagerTest, TheMusicTrackIsNeverPlayedAsAnEffect) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    // The count already includes the music's own voice, so the test compares with it and not with
    // zero.
    const std::size_t before = PlayingVoices().size();
    audio.PlaySound(SoundEffect::BgmTrack);
    audio.PlaySoundMultiple(SoundEffect::BgmTrack);
    EXPECT_EQ(PlayingVoices().size(), before);
    // The shared source is created when first needed. A null here shows that the request was
    // turned down before that point.
    EXPECT_EQ(audio.GetOneshotSfxSource(), nullptr);
    EXPECT_TRUE(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).empty());
}

TEST_F(AudioManagerTest, AnEffectWithoutAClipLogsClipNotFoundAndPlaysNothing) {
    // The second argument names the effects whose files are left out of the folder.
    SoundFolder sounds(4.0, {SoundEffect::VehicleFull});
    AudioManager& audio = BuildSystems(sounds.Path());
    // The missing file is reported while the systems are built, before anything tries to play it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VehicleFull.wav"));
    RunFrames(1);
    const std::size_t before = PlayingVoices().size();
    // Drops the messages from loading, so the count at the end covers just the four calls below.
    log.Clear();

    audio.PlaySound(SoundEffect::VehicleFull);
    audio.PlaySoundMultiple(SoundEffect::VehicleFull);
    // SoundEffectCount is one past the last valid value and -1 is below the first. Both must end
    // up as a missing clip and not as an index into the list.
    audio.PlaySound(static_cast<SoundEffect>(SoundEffectCount));
    audio.PlaySound(static_cast<SoundEffect>(-1));
    EXPECT_EQ(PlayingVoices().size(), before);
    EXPECT_TRUE(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).empty());
    const auto notFound = std::count_if(log.Entries().begin(), log.Entries().end(), [](auto& e) {
        return e.level == engine::LogLevel::Error && e.message == "Clip Not Found";
    });
    // Two errors come from VehicleFull, one for each way of playing it, and two from the values
    // out of range.
    EXPECT_EQ(notFound, 4);
}

// Without its clip the music does not start and the usual error is logged, yet effects play as
// before.
TEST_F(AudioManagerTest, AMissingMusicClipLeavesTheGameSilentButRunning) {
    SoundFolder sounds(4.0, {SoundEffect::BgmTrack});
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(2);
    EXPECT_FALSE(audio.GetBgmSource()->source().isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Clip Not Found"));
    audio.PlaySound(SoundEffect::VehicleArrival);
    EXPECT_EQ(VolumesOf(*audio.GetAudioClip(SoundEffect::VehicleArrival)).size(), 1u);
}

TEST_F(AudioManagerTest, WithoutAMusicSourceEffectsStillPlay) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    // Removed before the first frame, since that is when the manager would start the music on it.
    audio.SetBgmSource(nullptr);
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no music source"));
    gameManager->UpdateSound(false);
    audio.PlaySound(SoundEffect::VehicleArrival);
    // The volume of 0 shows that the switch still reaches the effect level when there is no music
    // source to update.
    EXPECT_EQ(VolumesOf(*audio.GetAudioClip(SoundEffect::VehicleArrival)), std::vector<int>{0});
}

TEST_F(AudioManagerTest, TheSharedSourceReportsWhetherItsObjectIsActive) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    audio.PlaySound(SoundEffect::UiItemPopIn);
    audio.GetOneshotSfxSource()->gameObject().SetActive(false);
    // The first PlaySound logged the state as True; clearing the log leaves the second call's
    // message to be checked.
    log.Clear();
    audio.PlaySound(SoundEffect::UiItemPopIn);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Audio source is active in hierarchy: False"));
}

// PlaySoundMultiple gives each call a child object of its own, and each child removes itself once
// the clip's length has passed.
TEST_F(AudioManagerTest, AnEffectOfItsOwnOverlapsAndItsSourceGoesWhenTheClipEnds) {
    SoundFolder sounds(4.0);
    // Replaces the coin sound with one of 0.5 s before the systems load it, so that its end comes
    // within a few frames.
    sounds.Write("UiCoinPopIn.wav", 0.5, 990.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    // Real time: the source goes even while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    // With sound off the voices play at volume 0, which shows that clean-up does not depend on
    // their being audible.
    gameManager->UpdateSound(false);
    audio.PlaySoundMultiple(SoundEffect::UiCoinPopIn);
    audio.PlaySoundMultiple(SoundEffect::UiCoinPopIn);
    const auto coin = audio.GetAudioClip(SoundEffect::UiCoinPopIn);
    EXPECT_EQ(VolumesOf(*coin), (std::vector<int>{0, 0}));
    EXPECT_EQ(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).size(), 2u);
    // Effects with their own source do not bring the shared one into being.
    EXPECT_EQ(audio.GetOneshotSfxSource(), nullptr);

    // The 0.5 s clip matches 30 frames of a sixtieth of a second: after 29 frames both sources are
    // still there, and the next frame removes them.
    RunFrames(29);
    EXPECT_EQ(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).size(), 2u);
    RunFrames(1);
    EXPECT_TRUE(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).empty());
    EXPECT_TRUE(VolumesOf(*coin).empty());
}

// UpdateList brings a list of any length to one entry per effect. An empty list is filled with
// empty entries, three clips keep their places with the rest empty, 18 fit exactly, and 20 lose
// the last two.
TEST_F(AudioManagerTest, UpdateListHoldsOneEntryPerEffectKeepingClipsInPlace) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    const std::vector<SfxAudioClip> full = audio.GetClips();
    struct Case {
        std::size_t entries;
    };
    for (const Case c : {Case{0}, Case{3}, Case{18}, Case{20}}) {
        // The entries get clips but no names, so the names checked below must come from each
        // entry's position.
        std::vector<SfxAudioClip> list(c.entries);
        for (std::size_t i = 0; i < c.entries; ++i) {
            // The modulo supplies clips beyond the full list: entries 18 and 19 reuse clips 0 and
            // 1.
            list[i].clip = full[i % full.size()].clip;
        }
        audio.SetClips(list);
        audio.UpdateList();
        ASSERT_EQ(audio.GetClips().size(), std::size_t(SoundEffectCount)) << c.entries;
        ASSERT_EQ(audio.GetNames().size(), std::size_t(SoundEffectCount));
        for (std::size_t i = 0; i < std::size_t(SoundEffectCount); ++i) {
            const SfxAudioClip& entry = audio.GetClips()[i];
            EXPECT_EQ(static_cast<std::size_t>(entry.name), i);
            EXPECT_EQ(entry.label(), SoundEffectNames[i]);
            EXPECT_EQ(audio.GetNames()[i], SoundEffectNames[i]);
            EXPECT_EQ(entry.clip, i < c.entries ? list[i].clip : nullptr) << c.entries << " " << i;
        }
    }
    // Clearing drops the clips but keeps the entries, so the list can still be indexed by effect.
    audio.ClearList();
    ASSERT_EQ(audio.GetClips().size(), std::size_t(SoundEffectCount));
    EXPECT_TRUE(std::none_of(audio.GetClips().begin(), audio.GetClips().end(),
                             [](const SfxAudioClip& e) { return e.clip != nullptr; }));
}

TEST_F(AudioManagerTest, TheOneInstanceIsFoundAndReleasedWithItsObject) {
    SoundFolder sounds(4.0);
    AudioManager& audio = BuildSystems(sounds.Path());
    EXPECT_TRUE(AudioManager::Exists());
    EXPECT_EQ(AudioManager::Instance(), &audio);

    engine::GameObject& other = engine::GameObject::Create("Another");
    // A second manager logs an error but does not take over: Instance still returns the first.
    AudioManager& duplicate = other.AddComponent<AudioManager>();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Theres more than one AudioManager in the scene."));
    EXPECT_EQ(AudioManager::Instance(), &audio);

    engine::GameObject::Destroy(audio.gameObject());
    // Gone at once; asking again finds the one that is left.
    EXPECT_EQ(AudioManager::Existing(), &duplicate);
    // Runs a frame after the destruction before raising the event, so that the first manager is
    // completely gone by then.
    RunFrames(1);
    // The switch reaches the manager that is left and no longer the destroyed one (the
    // sanitizer would tell).
    GameManager::OnSoundStateUpdate.Raise(false);
    EXPECT_FLOAT_EQ(duplicate.GetSfxVolumeLevel(), 0.0f);
}

TEST_F(AudioManagerTest, WithoutAnAudioDeviceEverythingRunsSilently) {
    // Closed before the systems are built, so that loading, playing and clean-up all happen
    // without a device.
    device.Close();
    SoundFolder sounds(0.5);
    AudioManager& audio = BuildSystems(sounds.Path());
    RunFrames(1);
    // Clips load even with the device closed, which is why no "Clip Not Found" may appear at the
    // end.
    ASSERT_TRUE(audio.GetAudioClip(SoundEffect::UiPanelSlide));
    audio.PlaySound(SoundEffect::UiPanelSlide);
    audio.PlaySoundMultiple(SoundEffect::UiPanelSlide);
    gameManager->UpdateSound(false);
    EXPECT_FALSE(audio.GetBgmSource()->source().isPlaying());
    // One frame more than the 30 that a 0.5 s clip lasts. No mixer voice exists to signal the end,
    // so the source has to go by elapsed time.
    RunFrames(31);
    EXPECT_TRUE(ChildrenNamed(audio, AudioManager::MultipleOneshotSourceName).empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Clip Not Found"));
}

TEST(SfxClipLoader, LoadsOneEntryPerEffectFromTheFolderAndLeavesBadFilesEmpty) {
    // This test has no scene fixture, so it selects the dummy driver itself; the final 1
    // overwrites a value that is already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture log;
    SoundFolder sounds(0.2, {SoundEffect::LevelWinPanel});
    {
        // The file exists but holds no audio, unlike LevelWinPanel, which is absent. The inner
        // scope closes the stream, so the text is on disk before the loader reads it.
        std::ofstream broken(sounds.Path() / "UiMenuSelect.wav", std::ios::binary);
        broken << "not a sound";
    }
    const std::vector<SfxAudioClip> clips = SfxClipLoader::Load(sounds.Path());
    ASSERT_EQ(clips.size(), std::size_t(SoundEffectCount));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        // A bad file does not shift the entries after it: its entry keeps its place and name and
        // merely has a null clip.
        EXPECT_EQ(clips[i].name, effect);
        const bool bad =
            effect == SoundEffect::LevelWinPanel || effect == SoundEffect::UiMenuSelect;
        EXPECT_EQ(clips[i].clip == nullptr, bad) << SoundEffectName(effect);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelWinPanel.wav"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UiMenuSelect.wav"));
    // Only the last two parts of the path are checked, since what comes before them depends on
    // where the program is located.
    EXPECT_EQ(SfxClipLoader::DefaultFolder().filename(), "audio");
    EXPECT_EQ(SfxClipLoader::DefaultFolder().parent_path().filename(), "content");
}
