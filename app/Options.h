// The command line of the spellframe program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spellframe {

struct SafeAreaOption {
    float x = 0, y = 0, w = 0, h = 0;
};

struct Options {
    enum class Mode { PLAY, SCRIPT, STORE, HELP };
    Mode mode = Mode::PLAY;

    std::string dataDir;     ///< empty: the platform's user data folder
    std::string contentDir;  ///< empty: the installed default pack
    int screenWidth = 1080, screenHeight = 1920;
    std::optional<SafeAreaOption> safeArea;
    std::string language;  ///< device language by English name; empty: from the environment
    std::string clock;     ///< start of a test clock, YYYY-MM-DDTHH:MM:SS; empty: real clock
    int utcOffsetMinutes = 0;
    std::optional<uint64_t> seed;
    std::string appVersion;  ///< empty: the build's
    std::string ads;         ///< ad simulator settings, K=V,...
    std::string consent;     ///< consent simulator outcome; empty: required until a choice is stored
    bool window = false;     ///< with a script: play it in a window
    std::string scriptFile;
    std::vector<std::string> storeArgs;  ///< `store` subcommand words after the options
};

struct OptionsResult {
    Options options;
    std::string error;  ///< non-empty: the command line cannot be used
};

OptionsResult ParseOptions(const std::vector<std::string>& args);

/// The `--help` text.
std::string HelpText();

/// Default folder of the settings store: $XDG_DATA_HOME/spellframe, else ~/.local/share/spellframe.
std::string DefaultDataDir();

}  // namespace spellframe
