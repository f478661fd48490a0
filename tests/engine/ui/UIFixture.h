// A headless engine with the UI system and one root canvas, stepped by hand.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

class UIFixture : public ::testing::Test {
protected:
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform, Options()};
    engine::UISystem ui{engine};
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject* canvas = nullptr;

    UIFixture() {
        // The reference canvas at the default 1080 x 1920 screen: 1.2 pixels per canvas unit.
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.loadPhrases = false;
        return o;
    }

    /// An object whose rectangle is `r` in canvas space (top-left origin, y down) of `parent`'s
    /// rectangle, anchored at the parent's top-left corner.
    engine::SceneObject* Box(const std::string& name, engine::Rect r, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = scene.CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->Edit().anchorMin = rt->Edit().anchorMax = {0, 1};
        rt->Edit().pivot = {0, 1};
        rt->Edit().anchoredPosition = {r.x, -r.y};
        rt->Edit().sizeDelta = {r.w, r.h};
        return o;
    }

    /// A button with an image, counting its clicks into `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Rect r, int& clicks,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = Box(name, r, parent);
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) platform.Step(engine, dt);
    }
};
