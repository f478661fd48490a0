// A headless engine with an empty loaded scene, stepped by hand.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

class EngineFixture : public ::testing::Test {
protected:
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform, MakeOptions()};
    engine::Scene& scene = engine.GetScene();

    static engine::EngineOptions MakeOptions() {
        engine::EngineOptions o;
        o.loadPhrases = false;
        return o;
    }
    /// Runs `frames` frames of `dt` real seconds each.
    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) platform.Step(engine, dt);
    }
};

/// Records what happened, in order, for tests that pin an order.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    std::string Joined() const {
        std::string out;
        for (auto& l : lines) {
            if (!out.empty()) out += ' ';
            out += l;
        }
        return out;
    }
    void Clear() { lines.clear(); }
};
