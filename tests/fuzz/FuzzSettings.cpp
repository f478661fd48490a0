// Fuzzes the settings as the game reads them back: the bytes become the rows of the settings
// database (the game's keys with tampered integers, floats and texts, numbers beyond 32 bits,
// dates that do not parse, rows of unknown type or without a value), and the Main scene starts
// on them and is played for a few seconds: the home screen, the game screen, the lists, the
// settings and a trip to the background.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/InjectingPlatform.h"
#include "app/driver/Script.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/shell/InputManager.h"
#include "scenes/Scenes.h"

#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

const char* const kKeys[] = {
    "currentEpisode_EN",    "currentLevel_EN",
    "currentEpisode_FR",    "currentLevel_FR",
    "currentEpisode_SV",    "currentLevel_SV",
    "coinBalance",          "HelpShown",
    "currentLangCode",      "isSoundEnabled",
    "isMusicEnabled",       "isNotificationEnabled",
    "openedTimes",          "rate",
    "firstOpenDate",        "lastPauseTime",
    "lastAccessedDate",     "sessionCount",
    "sessionOfDay_2025_60", "phraseTable.language",
    "adsConsentChoice",
};

// What a player does in the first seconds, whatever the settings made of the screens.
const char* const kPlay = R"(wait 0.4
tap HomeScreen/btnPlay
wait 0.3
tap-text GameScreen/InputPanel A
tap GameScreen/btnRevealLetter
wait 0.3
back
wait 0.3
back
wait 0.3
tap HomeScreen/btnEpisodes
wait 1.6
tap EpisodeScreen/episode-1
wait 0.3
back
wait 0.3
back
wait 0.3
tap HomeScreen/btnSettings
wait 0.3
tap Settings/btnSound
wait 0.3
back
wait 0.3
background 4000
wait 1.1
)";

struct Rows {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    explicit Rows(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3);", -1, &insert,
                           nullptr);
    }
    ~Rows() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    void Add(FuzzedDataProvider& in) {
        std::string key = in.ConsumeBool() ? kKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)]
                                           : in.ConsumeRandomLengthString(24);
        // The stored type code: mostly the three real ones, sometimes one the store never writes.
        int type = in.ConsumeIntegralInRange<int>(-1, 4);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        switch (in.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                sqlite3_bind_int64(insert, 3, in.ConsumeIntegral<int32_t>());
                break;
            case 1:
                sqlite3_bind_int64(insert, 3, in.ConsumeIntegral<int64_t>());
                break;
            case 2: {
                uint64_t bits = in.ConsumeIntegral<uint64_t>();  // NaN and infinities included
                double d;
                std::memcpy(&d, &bits, sizeof d);
                sqlite3_bind_double(insert, 3, d);
                break;
            }
            case 3: {
                std::string text = in.ConsumeRandomLengthString(40);
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case 4: {
                // A date-time as the game writes it, shifted: near, far, negative.
                std::string text = std::to_string(in.ConsumeIntegral<int64_t>());
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;  // tampered values log; the fuzzer wants no console noise
    static const fs::path dir = fs::temp_directory_path() / ("fuzz-settings-" + std::to_string(::getpid()));
    static const spellframe::driver::Script play = spellframe::driver::ParseScript(kPlay).script;
    quiet.Clear();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    {
        Rows rows(dir / engine::SettingsStore::kFileName);
        FuzzedDataProvider in(data, size);
        for (int i = 0; i < 40 && in.remaining_bytes() > 0; ++i) rows.Add(in);
    }

    InputManager::isTouchAvailable = true;
    engine::HeadlessPlatform headless;
    spellframe::driver::InjectingPlatform platform(headless);
    engine::EngineOptions options;
    options.store = engine::SettingsStore::Open(dir);
    options.contentDir = SPELLFRAME_CONTENT_DIR;
    options.seed = 1;
    options.clock = std::make_unique<engine::TestClock>(*engine::DateTime::ParseIso("2025-03-01T10:00:00", true), 0);
    auto engine = std::make_unique<engine::Engine>(platform, std::move(options));
    auto ui = std::make_unique<engine::UISystem>(*engine);
    scenes::RegisterScenes(*engine, {"9.9"});
    engine->Scenes().LoadSceneNow("Main");
    spellframe::driver::Driver driver(*engine, platform, {}, false);
    std::ostringstream out, err;
    // One command at a time: a tap on something the settings left hidden fails that command
    // only, and play goes on with the next.
    for (const auto& command : play.commands) {
        spellframe::driver::Script one;
        one.commands.push_back(command);
        driver.Run(one, out, err);
    }
    ui.reset();
    engine.reset();
    return 0;
}
