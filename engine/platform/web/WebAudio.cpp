/*
 * Effects play through the SDL mixer, while music plays through an audio element of the page when
 * the browser can play its type, and through the mixer otherwise. Each loaded clip therefore
 * carries both the mixer's clip and its file path. PlayMusic stores the track, and StartOnPage is
 * tried again from Open, NoticeArrivals and ResumeMusic until the device is open and the file is
 * there. The element lives in Module.spellframeMusic, so there is one track at a time. When the
 * game goes idle, a timer on the page suspends the mixer's audio context once the mixer is silent.
 */
#include "engine/platform/web/WebAudio.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <filesystem>

#include "engine/core/Math.h"
#include "engine/io/ArrivingContent.h"

namespace engine {

namespace {

/// A clip as the mixer loaded it, and its file for the page's element.
struct WebClip : AudioClipData {
    std::shared_ptr<AudioClipData> mixer;
    std::string file;
};

// Lets the exported C function at the end, which the page's timer calls without arguments, find
// the device.
const WebAudioDevice* g_audio = nullptr;

// Knows extensions in all lower or all upper case. Others, such as ".Ogg" or ".flac", give an
// empty type, which the page refuses, so the music goes to the mixer.
const char* MediaTypeOf(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".ogg" || ext == ".OGG") return "audio/ogg";
    if (ext == ".mp3" || ext == ".MP3") return "audio/mpeg";
    if (ext == ".wav" || ext == ".WAV") return "audio/wav";
    return "";
}

// canPlayType answers "", "maybe" or "probably"; anything but the empty answer counts as playable.
EM_JS(int, spellframe_music_can_play, (const char* type), {
    var t = UTF8ToString(type);
    return t.length > 0 && typeof Audio !== 'undefined' && new Audio().canPlayType(t).length > 0 ? 1 : 0;
});

// A browser starts sound only after the player's first tap: a track refused before it starts
// on the next one.
EM_JS(void, spellframe_music_start, (), {
    var a = Module.spellframeMusic;
    if (!a || !a.spellframeWanted) return;
    a.play().catch(function() {
        var events = [ 'pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown' ];
        var retry = function() {
            // The listeners go away together, so one tap, which raises several of these events,
            // makes a single retry.
            events.forEach(function(e) { window.removeEventListener(e, retry, true); });
            // By the time of the tap the track may have been stopped, replaced or paused; only the
            // current, still wanted one starts.
            if (Module.spellframeMusic === a && a.spellframeWanted) a.play().catch(function() {});
        };
        events.forEach(function(e) { window.addEventListener(e, retry, true); });
    });
});

EM_JS(void, spellframe_music_stop, (), {
    var a = Module.spellframeMusic;
    if (!a) return;
    a.spellframeWanted = false;
    a.pause();
    URL.revokeObjectURL(a.src);
    Module.spellframeMusic = null;
});

// Prepares the element without starting it, which spellframe_music_start does. Returns 0 when the
// file cannot be read, and then Module.spellframeMusic is left as it was.
EM_JS(int, spellframe_music_play, (const char* path, const char* type, int loop, double volume), {
    // An element plays through a phone's silent switch where the effects' Web Audio does not;
    // the page's sound as a whole is "ambient" where the browser says so (Safari).
    if (navigator.audioSession) navigator.audioSession.type = 'ambient';
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        return 0;
    }
    var a = new Audio(URL.createObjectURL(new Blob([bytes], {type : UTF8ToString(type)})));
    a.loop = loop != 0;
    a.volume = volume;
    a.spellframeWanted = true;
    Module.spellframeMusic = a;
    return 1;
});

EM_JS(void, spellframe_music_pause, (), {
    var a = Module.spellframeMusic;
    if (!a) return;
    a.spellframeWanted = false;
    a.pause();
});

// Only marks the track as wanted; spellframe_music_start has to follow, since it ignores a track
// without the mark.
EM_JS(void, spellframe_music_resume, (), {
    var a = Module.spellframeMusic;
    if (a) a.spellframeWanted = true;
});

EM_JS(int, spellframe_music_ended, (), {
    var a = Module.spellframeMusic;
    return a && a.ended ? 1 : 0;
});

EM_JS(void, spellframe_mixer_wake, (), {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function() {});
});

// An effect may still be playing when the loop goes idle: looked at again until it is over.
EM_JS(void, spellframe_mixer_suspend_when_silent, (), {
    if (Module.spellframeMixerCheck) return;
    var check = function() {
        // Cleared first, so that a later call can begin a new round of checks. While it is set,
        // further calls return early and one timer runs at most.
        Module.spellframeMixerCheck = 0;
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context || context.state !== 'running') return;
        if (Module._spellframe_web_mixer_silent())
            context.suspend();
        else
            Module.spellframeMixerCheck = setTimeout(check, 250);
    };
    Module.spellframeMixerCheck = setTimeout(check, 250);
});

// Gives null for a null clip and for one that LoadClip here did not make.
std::shared_ptr<AudioClipData> InnerOf(const std::shared_ptr<AudioClipData>& clip) {
    auto* c = dynamic_cast<WebClip*>(clip.get());
    return c ? c->mixer : nullptr;
}

}  // namespace

WebAudioDevice::WebAudioDevice() { g_audio = this; }

WebAudioDevice::~WebAudioDevice() {
    if (pageStarted_) spellframe_music_stop();
    // A newer device may have taken the place already; only the device's own entry is cleared.
    if (g_audio == this) g_audio = nullptr;
}

std::shared_ptr<AudioClipData> WebAudioDevice::LoadClip(const std::string& filePath) {
    auto inner = mixer_.LoadClip(filePath);
    if (!inner) return nullptr;
    auto clip = std::make_shared<WebClip>();
    clip->mixer = std::move(inner);
    clip->file = filePath;
    return clip;
}

int WebAudioDevice::PlayOneShot(const std::shared_ptr<AudioClipData>& clip, float volume) {
    spellframe_mixer_wake();
    return mixer_.PlayOneShot(InnerOf(clip), volume);
}

void WebAudioDevice::Open() {
    mixer_.Open();
    StartOnPage();
}

void WebAudioDevice::NoticeArrivals() {
    mixer_.NoticeArrivals();
    StartOnPage();
}

void WebAudioDevice::PlayMusic(const std::shared_ptr<AudioClipData>& clip, bool loop, float volume) {
    auto* c = dynamic_cast<WebClip*>(clip.get());
    // The old track stops even if the new clip is null or of another type, and the flags are back
    // at their defaults before they are set below.
    StopMusic();
    if (!c) return;
    music_ = clip;
    musicLoops_ = loop;
    // The element accepts volumes from 0 to 1 only and throws for others, so 1.2 becomes 1.
    musicVolume_ = Clamp01(volume);
    musicOnPage_ = spellframe_music_can_play(MediaTypeOf(c->file));
    if (musicOnPage_) {
        StartOnPage();
    } else {
        spellframe_mixer_wake();
        mixer_.PlayMusic(c->mixer, loop, volume);
    }
}

// May be called at any time: it does nothing without a track for the page, once the track has
// started, while the device is closed or while the file is still arriving.
void WebAudioDevice::StartOnPage() {
    auto* c = dynamic_cast<WebClip*>(music_.get());
    if (!c || !musicOnPage_ || pageStarted_ || !mixer_.IsOpen() || arriving::IsOnTheWay(c->file)) return;
    if (!spellframe_music_play(c->file.c_str(), MediaTypeOf(c->file), musicLoops_ ? 1 : 0, musicVolume_)) {
        // Not readable as a file of the page: the mixer plays it, or says why it cannot.
        musicOnPage_ = false;
        mixer_.PlayMusic(c->mixer, musicLoops_, musicVolume_);
        // A pause asked for while the track was waiting carries over to the mixer.
        if (musicPaused_) mixer_.PauseMusic();
        return;
    }
    pageStarted_ = true;
    if (musicPaused_)
        spellframe_music_pause();
    else
        spellframe_music_start();
}

// pageStarted_ is read before it is reset, as it tells whether the page has an element to release.
void WebAudioDevice::StopMusic() {
    if (pageStarted_) spellframe_music_stop();
    mixer_.StopMusic();
    music_.reset();
    musicOnPage_ = false;
    pageStarted_ = false;
    musicPaused_ = false;
}

void WebAudioDevice::PauseMusic() {
    if (!music_) return;
    if (pageStarted_)
        spellframe_music_pause();
    else if (!musicOnPage_)
        mixer_.PauseMusic();
    // For a page track still waiting, this flag is the whole pause: StartOnPage reads it later and
    // leaves the element silent.
    musicPaused_ = true;
}

void WebAudioDevice::ResumeMusic() {
    if (!music_) return;
    musicPaused_ = false;
    if (pageStarted_) {
        spellframe_music_resume();
        spellframe_music_start();
    } else if (musicOnPage_) {
        StartOnPage();
    } else {
        spellframe_mixer_wake();
        mixer_.ResumeMusic();
    }
}

bool WebAudioDevice::IsMusicPlaying() const {
    if (!music_ || musicPaused_) return false;
    // As on the mixer: a track waiting for its file, the device or the first tap counts as
    // playing; one played once stops counting when it ends.
    if (pageStarted_) return musicLoops_ || !spellframe_music_ended();
    if (musicOnPage_) return true;
    return mixer_.IsMusicPlaying();
}

bool WebAudioDevice::MixerSilent() const {
    // The channel -1 asks for the number of all playing channels. A closed device counts as silent
    // and the mixer is not asked.
    return !mixer_.IsOpen() || (Mix_Playing(-1) == 0 && Mix_PlayingMusic() == 0);
}

void WebAudioDevice::SuspendWhenSilent() {
    if (mixer_.IsOpen()) spellframe_mixer_suspend_when_silent();
}

}  // namespace engine

// Called from the page as Module._spellframe_web_mixer_silent, hence the C name and the export.
// With no device it answers 1, so the context may be suspended.
extern "C" EMSCRIPTEN_KEEPALIVE int spellframe_web_mixer_silent() {
    return !engine::g_audio || engine::g_audio->MixerSilent() ? 1 : 0;
}
