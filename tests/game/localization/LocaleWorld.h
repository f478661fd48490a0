// A small headless world for the localization, profile and session tests: an engine on the
// headless platform with a test clock, an in-memory store and a content root of its own.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "game/profile/AudioController.h"
#include "game/shell/InputManager.h"

struct LocaleWorldOptions {
    std::string deviceLanguage = "English";
    /// Local wall time at start, and the zone's offset from UTC.
    engine::DateTime start = engine::DateTime::FromFields(2024, 2, 5, 10, 0, 0, true);
    int64_t utcOffsetSeconds = 3600;
    /// Folder of a settings store kept across worlds (runs of the game); empty: in memory.
    std::filesystem::path dataDir{};
};

class LocaleWorld {
public:
    explicit LocaleWorld(LocaleWorldOptions o = {}) {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "world";
        for (char& c : name)
            if (c == '/') c = '_';
        content = std::filesystem::path(testing::TempDir()) / ("spellframe_" + name);
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        platform.SetDeviceLanguage(o.deviceLanguage);
        auto testClock = std::make_unique<engine::TestClock>(o.start, o.utcOffsetSeconds);
        clock = testClock.get();
        engine::EngineOptions options;
        options.contentDir = content;
        if (!o.dataDir.empty()) options.store = engine::SettingsStore::Open(o.dataDir);
        options.clock = std::move(testClock);
        options.loadPhrases = false;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        AudioController::ClearPlayed();
        // Class-wide: a lock closed by an earlier world never saw its reopening.
        InputManager::isTouchAvailable = true;
    }
    ~LocaleWorld() {
        ui.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }

    /// Writes a content file (folders made as needed).
    void Write(const std::string& relativePath, const std::string& text) {
        std::filesystem::path file = content / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// Runs frames of 1/60 s until `seconds` of time have passed (at least one frame).
    void Step(double seconds) {
        int frames = std::max(1, static_cast<int>(seconds * 60.0 + 0.5));
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() { platform.Step(*engine); }

    engine::Scene& Scene() { return engine->GetScene(); }
    engine::SettingsStore& Store() { return engine->Store(); }
    engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return Scene().CreateObject(name, parent);
    }

    engine::HeadlessPlatform platform;
    std::filesystem::path content;
    engine::TestClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;
};
