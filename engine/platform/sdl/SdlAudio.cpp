// Sound on SDL2_mixer: one-shot effects on their channels, one music track, the music state.
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/io/ArrivingContent.h"
#include "engine/platform/sdl/SdlLog.h"

namespace engine {

namespace {

/// Wave files up to this size are decoded whole when loaded (effects); compressed files and
/// long ones when first played, as music streams or as an effect.
constexpr std::uintmax_t kDecodeAtLoadBytes = 2u << 20;

bool DecodeAtLoad(const std::string& file) {
    std::error_code ec;
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav" && std::filesystem::file_size(file, ec) <= kDecodeAtLoadBytes && !ec;
}

struct MixerClip : AudioClipData {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool chunkFailed = false, musicFailed = false;
    ~MixerClip() override {
        if (music) Mix_FreeMusic(music);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

/// A file still downloading: nothing plays yet, and it is asked for first.
bool Arriving(const MixerClip& clip) {
    if (!arriving::IsOnTheWay(clip.file)) return false;
    arriving::Want(clip.file);
    return true;
}

Mix_Chunk* ChunkOf(MixerClip& clip) {
    if (!clip.chunk && !clip.chunkFailed && !Arriving(clip)) {
        // The file is closed here: SDL_mixer leaves it open when it cannot decode it.
        SDL_RWops* rw = SDL_RWFromFile(clip.file.c_str(), "rb");
        clip.chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        clip.chunkFailed = clip.chunk == nullptr;
        if (clip.chunkFailed) sdl::LogSdlError("Sound \"" + clip.file + "\" could not be decoded");
    }
    return clip.chunk;
}

Mix_Music* MusicOf(MixerClip& clip) {
    if (!clip.music && !clip.musicFailed && !Arriving(clip)) {
        clip.music = Mix_LoadMUS(clip.file.c_str());
        clip.musicFailed = clip.music == nullptr;
        if (clip.musicFailed) sdl::LogSdlError("Music \"" + clip.file + "\" could not be opened");
    }
    return clip.music;
}

}  // namespace

MixerAudioDevice::MixerAudioDevice(Start start) {
    if (start == Start::NOW) Open();
}

void MixerAudioDevice::Open() {
    if (tried_) return;
    tried_ = true;
    initialisedAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialisedAudio_) {
        sdl::LogWarning(std::string("No audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // 2048 frames a buffer: 46 ms at 44.1 kHz, still prompt for a tap's sound, and half the
    // wake-ups of 1024 (the mixer's cost goes mostly with the buffers it fills, music or not).
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        sdl::LogWarning(std::string("Audio could not open, the game runs silent: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    if (music_) {
        bool paused = musicPaused_;
        PlayMusic(music_, musicLoops_, musicVolume_);
        if (paused) PauseMusic();
    }
}

MixerAudioDevice::~MixerAudioDevice() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        music_.reset();
        Mix_CloseAudio();
    }
    if (tried_) Mix_Quit();
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClipData> MixerAudioDevice::LoadClip(const std::string& filePath) {
    std::error_code ec;
    auto clip = std::make_shared<MixerClip>();
    clip->file = filePath;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        if (arriving::IsOnTheWay(filePath)) return clip;  // decoded when first played after it lands
        sdl::LogError("Sound file \"" + filePath + "\" not found");
        return nullptr;
    }
    if (open_ && DecodeAtLoad(filePath) && !ChunkOf(*clip)) return nullptr;
    return clip;
}

int MixerAudioDevice::PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) {
    auto* c = dynamic_cast<MixerClip*>(clip.get());
    if (!c || !open_) return -1;
    Mix_Chunk* chunk = ChunkOf(*c);
    if (!chunk) return -1;
    // A free channel (or the oldest when all 16 play), its volume set before it starts.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return -1;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    return Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) {
    auto* c = dynamic_cast<MixerClip*>(clip.get());
    if (!c) {
        StopMusic();
        return;
    }
    music_ = clip;
    musicPaused_ = false;
    musicLoops_ = loop;
    musicVolume_ = volume;
    if (!open_) return;
    Mix_Music* music = MusicOf(*c);
    if (!music) {
        // Still on its way (it starts when it lands) or unreadable: the last track stops anyway.
        Mix_HaltMusic();
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) sdl::LogSdlError("Music \"" + c->file + "\" could not play");
}

void MixerAudioDevice::NoticeArrivals() {
    auto* c = dynamic_cast<MixerClip*>(music_.get());
    // Only a track that has never opened: one that played to its end stays ended.
    if (!c || c->music || c->musicFailed || musicPaused_ || !open_ || arriving::IsOnTheWay(c->file)) return;
    PlayMusic(music_, musicLoops_, musicVolume_);
}

void MixerAudioDevice::StopMusic() {
    if (open_) Mix_HaltMusic();
    music_.reset();
    musicPaused_ = false;
}

void MixerAudioDevice::PauseMusic() {
    if (!music_) return;
    if (open_) Mix_PauseMusic();
    musicPaused_ = true;
}

void MixerAudioDevice::ResumeMusic() {
    if (!music_) return;
    if (open_) Mix_ResumeMusic();
    musicPaused_ = false;
    NoticeArrivals();  // a track paused before its file landed has not started yet
}

bool MixerAudioDevice::IsMusicPlaying() const {
    // Silent, a track played once counts as playing until stopped.
    if (!music_ || musicPaused_) return false;
    if (!open_) return true;
    return Mix_PlayingMusic() != 0;
}

}  // namespace engine
