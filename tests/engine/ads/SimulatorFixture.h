// A headless engine with the UI layer and the ad and consent simulators, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdsLayer.h"
#include "engine/ads/AdsSimulator.h"
#include "engine/ads/CallbackThread.h"
#include "engine/ads/ConsentSimulator.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

class SimulatorFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    /// Declared first: it outlives the simulators the tests make, and joins last.
    engine::ads::CallbackThread callbackThread;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform, Options()};
    engine::UISystem ui{engine};
    engine::Scene& scene = engine.GetScene();

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.loadPhrases = false;
        return o;
    }

    void Frame() { platform.Step(engine, kFrame); }
    /// Frames until `seconds` of real time have passed (as the script driver's `wait`).
    void Wait(double seconds) {
        double until = engine.Time().realtimeSinceStartup + seconds - 1e-9;
        while (engine.Time().realtimeSinceStartup < until) Frame();
    }
    engine::SceneObject* Find(const std::string& name) { return scene.FindObject(name); }
    bool Active(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    /// A finger's tap on the centre of `object` (under `panel` when given), in the next frame.
    void Tap(const std::string& name, const std::string& panel = {}) {
        engine::SceneObject* o = panel.empty() ? Find(name) : Find(panel)->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        auto* rt = o->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rt->RootCanvas();
        platform.PushTap(rt->WorldCenter() * (canvas ? canvas->ScaleFactor() : 1.f));
        Frame();
    }
};
