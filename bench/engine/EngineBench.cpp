// Engine mechanisms under load: delayed calls, events, a frame of a big scene, a durable write.
#include <unistd.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/events/Event.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

EngineOptions Options() {
    EngineOptions o;
    o.loadPhrases = false;
    return o;
}

struct Target : ComponentOf<Target> {
    int64_t calls = 0;
    void Hit() { ++calls; }
    void OnValue(int v) { calls += v; }
};

struct Spinner : ComponentOf<Spinner> {
    float angle = 0;
    void Update(float dt) override { angle += dt * 90; }
};

}  // namespace

ENGINE_INVOCABLE(Target, Hit);

// Schedules 10,000 delayed calls over half a second of game time and runs frames until all fired.
void BM_DelayedCalls10k(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine(platform, Options());
    Target* t = engine.GetScene().CreateObjectWith<Target>("T");
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) t->Invoke("Hit", static_cast<float>(i % 500) * 0.001f);
        while (engine.Delayed().Pending() > 0) platform.Step(engine);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    benchmark::DoNotOptimize(t->calls);
}
BENCHMARK(BM_DelayedCalls10k)->Unit(benchmark::kMillisecond);

void BM_EventRaise100Handlers(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine(platform, Options());
    Event<int> event;
    std::vector<Target*> targets;
    for (int i = 0; i < 100; ++i) {
        targets.push_back(engine.GetScene().CreateObjectWith<Target>("T"));
        event.Subscribe(targets.back(), &Target::OnValue);
    }
    for (auto _ : state) event.Raise(1);
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(targets.front()->calls);
}
BENCHMARK(BM_EventRaise100Handlers);

// One frame of 2,000 objects (in rows of 20 under 100 parents), each with a per-frame hook.
void BM_Frame2000Objects(benchmark::State& state) {
    HeadlessPlatform platform;
    Engine engine(platform, Options());
    Scene& scene = engine.GetScene();
    for (int p = 0; p < 100; ++p) {
        SceneObject* row = scene.CreateObject("Row");
        for (int i = 0; i < 20; ++i) scene.CreateObject("Cell", row)->AddComponent<Spinner>();
    }
    platform.Step(engine);
    for (auto _ : state) platform.Step(engine);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

// One durable write (WAL, synchronous=FULL) to a store file.
void BM_StoreDurableWrite(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("spellframe-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        auto store = SettingsStore::Open(dir);
        int i = 0;
        for (auto _ : state) store->SetInt("coinBalance", ++i);
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreDurableWrite)->Unit(benchmark::kMicrosecond);

// Opening a saved store at start-up: its checks (integrity, whole pages, the write lock), the
// table and the statements, then a clean close.
void BM_StoreOpen(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("spellframe-bench-open-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        auto store = SettingsStore::Open(dir);
        for (int i = 0; i < 30; ++i) store->SetInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::Open(dir));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
