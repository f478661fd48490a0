// spellframe-soundgen CONTENT_DIR
// Writes the sound effects to CONTENT_DIR/Sounds/<clip>.wav and the music loop to
// CONTENT_DIR/Music/bgAudio.wav (generate.sh beside this tool turns that one into OGG).
#include <cstdio>
#include <filesystem>
#include <string>

#include "Sounds.h"
#include "Wav.h"

// Exits with 2 on a wrong argument count, 1 when folder creation reports an error or a file fails,
// and 0 otherwise, so a calling script can tell these apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spellframe-soundgen CONTENT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::error_code error;
    fs::create_directories(root / "Sounds", error);
    fs::create_directories(root / "Music", error);
    if (error) {
        std::fprintf(stderr, "cannot create folders under %s: %s\n", root.c_str(), error.message().c_str());
        return 1;
    }
    // A failed write is only counted, so the remaining sounds and the music are still attempted;
    // the count then decides the exit status.
    int failures = 0;
    for (const soundgen::Sound& sound : soundgen::Effects()) {
        // The buffer lives for one pass of the loop, so rendered effects do not pile up in memory
        // here.
        const soundgen::Buffer buffer = sound.make();
        const fs::path path = root / "Sounds" / (sound.name + ".wav");
        if (!soundgen::WriteWav(path.string(), buffer)) ++failures;
        std::printf("%-22s %6.3f s\n", sound.name.c_str(), buffer.Seconds());
    }
    const soundgen::Buffer music = soundgen::MakeMusic();
    const fs::path musicPath = root / "Music" / "bgAudio.wav";
    if (!soundgen::WriteWav(musicPath.string(), music)) ++failures;
    std::printf("%-22s %6.3f s\n", "bgAudio", music.Seconds());
    return failures == 0 ? 0 : 1;
}
