// Fuzzes the string-table reader as the game uses it: the bytes become the English table of a
// content folder, the language manager loads it, and the interface looks tags up in it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "game/localization/LocalizationManager.h"

namespace {

// Feeds one file of bytes after another to a single long-lived engine and its language manager.
// The world is built once, in a temporary folder named after the process id, so fuzzers running
// side by side don't overwrite each other's table. Each input then replaces the table on disk,
// drops unused resources, selects the language again and looks up a few tags. Lookup results are
// ignored: an input fails only by crashing or tripping a sanitizer.
struct World {
    std::filesystem::path root;
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    LocalizationManager* manager = nullptr;

    World() {
        root = std::filesystem::temp_directory_path() / ("fuzz-strings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Localization/Xmls");
        // A small well-formed table is in place before the engine and the manager exist, so
        // start-up doesn't depend on fuzz input.
        Write("<Resources><string name=\"a\" text=\"b\"/></Resources>");
        engine::EngineOptions options;
        options.contentDir = root;
        options.loadPhrases = false;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        manager = engine->GetScene().CreateObjectWith<LocalizationManager>("Localization");
    }
    void Write(std::string_view bytes) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything reads it. Truncating keeps the tail of a longer earlier input out of a
        // shorter one.
        std::ofstream(root / "Localization/Xmls/strings-en.xml", std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    static World world;
    quiet.Clear();
    world.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    // The engine outlives each input, so this stands between the write and the language switch to
    // keep an earlier table from being reused.
    world.engine->Resources().UnloadUnusedAssets();
    world.manager->SetLanguage("EN");
    for (const char* tag : {"home_play", "a", "", " ", "game_level"}) {
        (void)world.manager->GetLocalizedTextForTag(tag);
    }
    return 0;
}
