// Sound through SDL2_mixer on the dummy audio driver.
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/ArrivingContent.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace engine {
namespace {

/// A mono 16-bit WAV of a tone.
void WriteWav(const std::string& file, float seconds) {
    const int rate = 22050;
    const int n = static_cast<int>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as the machine holds them, which gives the little-endian fields a WAV needs
    // on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the other 36 header bytes plus two for each
    // sample. Half a second is 11025 samples, so 36 + 22050 = 22086.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(n * 2);
    // The sample goes through int16_t first, because converting a negative floating-point value
    // straight to an unsigned type is undefined. The peak of 8000 stays well inside 16 bits.
    for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

class SdlAudioTest : public testing::Test {
protected:
    // Runs before any test body, so the dummy drivers are chosen before a device is opened.
    SdlAudioTest() { test::UseDummyDrivers(); }
    test::ScratchDir dir;
};

TEST_F(SdlAudioTest, SoundsStillDownloadingPlayOnceTheyLand) {
    MixerAudioDevice audio;
    ASSERT_TRUE(audio.IsOpen());
    std::string tap = dir.File("tap.wav"), music = dir.File("music.wav");
    // Must come before the loads: a file that is absent and not expected gives a null clip, as
    // BadFilesGiveNoClip shows.
    arriving::Expect({tap, music});
    std::vector<std::string> wanted;
    arriving::SetWantListener([&](const std::string& f) { wanted.push_back(f); });
    LogCapture log;
    auto tapClip = audio.LoadClip(tap);
    auto musicClip = audio.LoadClip(music);
    ASSERT_NE(tapClip, nullptr) << "a sound on its way is a clip that plays later";
    ASSERT_NE(musicClip, nullptr);
    // An effect whose file has not landed gets no channel and returns -1. Music is remembered
    // instead, and starts by itself once its file is noticed.
    EXPECT_EQ(audio.PlayOneShot(tapClip, 1), -1);
    audio.PlayMusic(musicClip, true, 1);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // The exact list shows that loading and then playing a clip asks for its file once, not twice.
    EXPECT_EQ(wanted, (std::vector<std::string>{tap, music}));

    WriteWav(tap, 0.2f);
    WriteWav(music, 0.5f);
    // The files are complete on disk by now. This call is what makes the device look for them, so
    // it has to follow the writes.
    audio.NoticeArrivals();
    EXPECT_TRUE(audio.IsMusicPlaying()) << "the music that waited for its file starts";
    EXPECT_GE(audio.PlayOneShot(tapClip, 1), 0);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);

    // Another track still on its way stops the one playing; paused while on its way, it starts
    // when resumed after it landed.
    std::string later = dir.File("later.wav");
    arriving::Expect({later});
    audio.PlayMusic(audio.LoadClip(later), true, 1);
    // Asks SDL_mixer itself: the old track has to fall silent at once, though the new one cannot
    // start yet.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.PauseMusic();
    WriteWav(later, 0.5f);
    // The pause given while the track was on its way must outlast its landing, so only ResumeMusic
    // starts it.
    audio.NoticeArrivals();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    arriving::Reset();
}

TEST_F(SdlAudioTest, ADeviceOpenedLaterPlaysTheMusicAskedForBefore) {
    WriteWav(dir.File("music.wav"), 0.5f);
    WriteWav(dir.File("tap.wav"), 0.2f);
    struct Case {
        bool pausedBefore;
        bool playingAfter;
    } cases[] = {{false, true}, {true, false}};
    // Each round builds its own closed device and destroys it at the end, so the second case does
    // not inherit the first one's music.
    for (const Case& c : cases) {
        MixerAudioDevice audio(MixerAudioDevice::Start::LATER);
        EXPECT_FALSE(audio.IsOpen());
        auto music = audio.LoadClip(dir.File("music.wav"));
        auto tap = audio.LoadClip(dir.File("tap.wav"));
        ASSERT_NE(music, nullptr);
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(audio.PlayOneShot(tap, 1), -1);
        audio.PlayMusic(music, true, 1);
        if (c.pausedBefore) audio.PauseMusic();
        audio.Open();
        ASSERT_TRUE(audio.IsOpen());
        // SDL_mixer counts paused music as playing, so both questions are needed to tell a track
        // that is heard from one that Open started but left paused.
        EXPECT_EQ(Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0, c.playingAfter) << c.pausedBefore;
        EXPECT_GE(audio.PlayOneShot(tap, 1), 0) << "a clip loaded before the device opened plays";
        if (c.pausedBefore) {
            audio.ResumeMusic();
            EXPECT_TRUE(audio.IsMusicPlaying());
        }
    }
}

TEST_F(SdlAudioTest, EffectsOverlapAndMusicKeepsItsState) {
    MixerAudioDevice audio;
    ASSERT_TRUE(audio.IsOpen());
    WriteWav(dir.File("tap.wav"), 0.5f);
    auto tap = audio.LoadClip(dir.File("tap.wav"));
    ASSERT_NE(tap, nullptr);
    int first = audio.PlayOneShot(tap, 1);
    // The clip lasts half a second, so the first sound is still running and the second needs
    // another channel.
    int second = audio.PlayOneShot(tap, 0.5f);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);

    EXPECT_FALSE(audio.IsMusicPlaying());
    // The same clip serves as effect and as music; a clip is not bound to either use when loaded.
    audio.PlayMusic(tap, true, 0.8f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.IsMusicPaused());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    // Stopping from the paused state must clear the pause as well, or the resume below could bring
    // the stopped track back.
    audio.PauseMusic();
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.ResumeMusic();  // nothing to resume
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, MusicPlayedOnceEnds) {
    MixerAudioDevice audio;
    ASSERT_TRUE(audio.IsOpen());
    WriteWav(dir.File("short.wav"), 0.1f);
    audio.PlayMusic(audio.LoadClip(dir.File("short.wav")), false, 1);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Waits at most 100 × 20 ms = 2 s for 0.1 s of sound. A track that never ends fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 100 && audio.IsMusicPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, PlaysTheGamesOwnMusicAndEffects) {
    MixerAudioDevice audio;
    ASSERT_TRUE(audio.IsOpen());
    auto music = audio.LoadClip(SPELLFRAME_CONTENT_DIR "/Music/bgAudio.ogg");
    auto effect = audio.LoadClip(SPELLFRAME_CONTENT_DIR "/Sounds/btnPress.wav");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    audio.PlayMusic(music, true, 0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_GE(audio.PlayOneShot(effect, 1), 0);
}

TEST_F(SdlAudioTest, BadFilesGiveNoClip) {
    MixerAudioDevice audio;
    test::WriteText(dir.File("broken.wav"), "not a sound");
    EXPECT_EQ(audio.LoadClip(dir.File("missing.wav")), nullptr);
    // Only an open device is held to refusing the broken file. The missing one gives no clip
    // whether or not the device opened.
    if (audio.IsOpen()) {
        EXPECT_EQ(audio.LoadClip(dir.File("broken.wav")), nullptr);
    }
    EXPECT_EQ(audio.PlayOneShot(nullptr, 1), -1);
}

}  // namespace
}  // namespace engine
