// Sound effects gated by the sound switch, and the background music following the music switch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/SettingsStore.h"
#include "game/profile/AudioController.h"
#include "game/profile/BGMusic.h"
#include "game/profile/ProfileManager.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

using Music = engine::RecordingAudioDevice::MusicState;

// File names come from the controller's own list of fields, so each clip has its file. The
// contents are mere stubs, as the tests look at names and states, not at sound.
void WriteSounds(LocaleWorld& w) {
    for (const std::string& field : AudioController::ClipFieldNames()) w.Write("Sounds/" + field + ".wav", "RIFF");
    w.Write("Music/bgAudio.ogg", "OggS");
}

AudioController* MakeAudio(LocaleWorld& w) {
    WriteSounds(w);
    AudioController* audio = w.Scene().CreateObjectWith<AudioController>("AudioController");
    // The clips are loaded from the files written above, so the order of these steps matters.
    audio->LoadDefaultClips();
    return audio;
}

// The calls follow the order of ClipFieldNames, because a test compares the record with that list
// directly; a new effect belongs at the same place in both.
void PlayAll(AudioController* a) {
    a->PlayButtonClickSound();
    a->PlayLevelUpSound();
    a->PlayWrongAnswerSound();
    a->PlayInputSound();
    a->PlayInputRevertSound();
    a->PlayLevelCompleteSound();
    a->PlayCoinRewardSound();
    a->PlayReveaLetterSound();
    a->PlayRemoveLetterSound();
}

}  // namespace

TEST(AudioController, EveryEffectPlaysItsOwnClipAndOverlaps) {
    LocaleWorld w;
    AudioController* audio = MakeAudio(w);
    // The record is shared by the whole class, so tests read it from a mark taken just before the
    // effects under test.
    size_t mark = AudioController::PlayedCount();
    PlayAll(audio);
    audio->PlayInputSound();  // a second effect right after: both sound
    std::vector<std::string> expected = AudioController::ClipFieldNames();
    expected.push_back("inputSound");
    EXPECT_EQ(AudioController::PlayedSince(mark), expected);
    const std::vector<std::string>& files = w.platform.Recorder().Played();
    // Fatal, because the loop below indexes both lists in step.
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_NE(files[i].find("Sounds/" + expected[i] + ".wav"), std::string::npos) << files[i];
    // PlayAll makes nine entries, so a mark moved on by 9 leaves only the extra one. A mark beyond
    // the end gives an empty list.
    EXPECT_EQ(AudioController::PlayedSince(mark + 9), (std::vector<std::string>{"inputSound"}));
    EXPECT_TRUE(AudioController::PlayedSince(mark + 99).empty());
}

TEST(AudioController, ALongSessionKeepsOnlyTheLatestEffectsOnRecord) {
    LocaleWorld w;
    AudioController* audio = MakeAudio(w);
    size_t mark = AudioController::PlayedCount();
    for (int i = 0; i < 1000; ++i) {
        audio->PlayInputSound();
        audio->PlayWrongAnswerSound();
    }
    audio->PlayLevelUpSound();
    // The count goes on past what is kept: 1000 rounds of two effects plus one make 2001, while
    // only the latest 512 entries can still be read.
    EXPECT_EQ(AudioController::PlayedCount(), mark + 2001);
    std::vector<std::string> since = AudioController::PlayedSince(mark);
    ASSERT_EQ(since.size(), 512u);
    EXPECT_EQ(since[509], "inputSound");
    EXPECT_EQ(since[510], "wrongSound");
    EXPECT_EQ(since[511], "levelupSound");
    // Marks count from the start of the record, not from the oldest entry kept. Offset 1999 is the
    // last wrongSound and 2000 the levelupSound, so two entries come back although many older ones
    // have been dropped.
    EXPECT_EQ(AudioController::PlayedSince(mark + 1999), (std::vector<std::string>{"wrongSound", "levelupSound"}));
    const std::vector<std::string>& files = w.platform.Recorder().Played();
    // The platform's recorder has its own limit. The test allows it to hold up to twice
    // kPlayedKept and requires the newest file to be at the back.
    EXPECT_LE(files.size(), 2 * engine::RecordingAudioDevice::kPlayedKept);
    EXPECT_NE(files.back().find("Sounds/levelupSound"), std::string::npos);
}

TEST(AudioController, SoundSwitchOffSilencesEveryEffectButNotTheMusic) {
    LocaleWorld w;
    // A stored 1 means off, whatever the key's name suggests. It is written before the profile
    // manager is created, so that the manager starts with it.
    w.Store().SetInt("isSoundEnabled", 1);
    w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
    AudioController* audio = MakeAudio(w);
    BGMusic* music = w.Scene().CreateObjectWith<BGMusic>("BGMusic");
    music->bgAudio.clip = w.engine->Resources().LoadAudioClip("Music/bgAudio");
    w.Frame();
    size_t mark = AudioController::PlayedCount();
    PlayAll(audio);
    EXPECT_TRUE(AudioController::PlayedSince(mark).empty());
    EXPECT_TRUE(w.platform.Recorder().Played().empty());
    EXPECT_EQ(w.platform.Recorder().Music(), Music::PLAYING);

    // The toggle turns sound on, and the existing controller obeys at once, without being created
    // again.
    ProfileManager::Instance()->ToggleSoundStatus();
    audio->PlayWrongAnswerSound();
    EXPECT_EQ(AudioController::PlayedSince(mark), (std::vector<std::string>{"wrongSound"}));
}

TEST(BGMusic, FollowsTheMusicSwitchAndPausesAroundTheLevelCompleteScreen) {
    enum Step { TOGGLE, PAUSE, RESUME };
    struct Row {
        const char* what;
        bool musicOnAtLaunch;
        // Each step pairs an action with the music state expected right after it. Steps build on
        // one another: after a pause, switching off and on again starts playback, so the later
        // resume finds it already playing.
        std::vector<std::pair<Step, Music>> steps;
        Music atLaunch;
    } rows[] = {
        {"on at launch", true, {}, Music::PLAYING},
        {"off at launch, then on and off",
         false,
         {{TOGGLE, Music::PLAYING}, {TOGGLE, Music::STOPPED}},
         Music::STOPPED},
        {"paused and resumed", true, {{PAUSE, Music::PAUSED}, {RESUME, Music::PLAYING}}, Music::PLAYING},
        {"switched off while paused stays silent on resume",
         true,
         {{PAUSE, Music::PAUSED}, {TOGGLE, Music::STOPPED}, {RESUME, Music::STOPPED}},
         Music::PLAYING},
        {"off and on while paused: playing, and the resume changes nothing",
         true,
         {{PAUSE, Music::PAUSED}, {TOGGLE, Music::STOPPED}, {TOGGLE, Music::PLAYING}, {RESUME, Music::PLAYING}},
         Music::PLAYING},
        {"pause while off does nothing", false, {{PAUSE, Music::STOPPED}, {RESUME, Music::STOPPED}}, Music::STOPPED},
    };
    for (const Row& r : rows) {
        LocaleWorld w;
        WriteSounds(w);
        // Again 1 means off; with no stored value the music counts as on.
        if (!r.musicOnAtLaunch) w.Store().SetInt("isMusicEnabled", 1);
        // The music object is created before the profile manager here, and after it in the sound
        // switch test. Both orders work, as playback begins only with the first frame, when both
        // exist and the clip is set.
        BGMusic* music = w.Scene().CreateObjectWith<BGMusic>("BGMusic");
        music->bgAudio.clip = w.engine->Resources().LoadAudioClip("Music/bgAudio");
        w.Scene().CreateObjectWith<ProfileManager>("ProfileManager");
        EXPECT_EQ(w.platform.Recorder().Music(), Music::STOPPED) << r.what << ": nothing before start";
        w.Frame();
        EXPECT_EQ(w.platform.Recorder().Music(), r.atLaunch) << r.what;
        int i = 0;
        // No frame runs between steps, so each action has to take effect on the device
        // immediately.
        for (auto [step, expected] : r.steps) {
            if (step == TOGGLE) ProfileManager::Instance()->ToggleMusicStatus();
            if (step == PAUSE) music->PauseBgMusic();
            if (step == RESUME) music->ResumeBgMusic();
            EXPECT_EQ(w.platform.Recorder().Music(), expected) << r.what << ", step " << i++;
        }
    }
}
