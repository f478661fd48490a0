// The puzzle screen as a draw list presented through our SDL platform: what the game pays
// over plain SDL for the same pixels.
#include <SDL.h>

#include "bench/sdl/BenchRun.h"
#include "bench/sdl/PuzzleScreen.h"
#include "engine/platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    bench::RunOptions o;
    if (!bench::ParseRunOptions(argc, argv, o)) return 2;

    engine::SdlPlatformOptions options;
    options.title = "bench-sdl-platform";
    options.windowSize = {static_cast<float>(o.windowW), static_cast<float>(o.windowH)};
    options.vsync = false;
    // Every frame draws the whole screen, as the bare program does: the kept picture of what
    // stays the same would turn these frames into one copy each.
    options.keepStillPart = false;
    options.resolver = engine::ContentDirResolver(o.content);
    engine::SdlPlatform platform(options);
    if (!platform.IsOpen()) return 1;

    engine::DrawList list;
    list.clearColor = engine::Color::Hex(0x0E0E12);
    for (const bench::Element& e : bench::PuzzleScreen(o.content)) {
        engine::DrawCommand& c = list.commands.emplace_back();
        c.rect = e.rect;
        c.pivot = e.rect.Center();
        c.color = e.color;
        switch (e.kind) {
            case bench::Element::Kind::IMAGE:
                c.kind = engine::DrawCommand::Kind::SPRITE;
                c.sprite = e.sprite;
                break;
            case bench::Element::Kind::RECT:
                c.kind = engine::DrawCommand::Kind::RECT;
                break;
            case bench::Element::Kind::TEXT:
                c.kind = engine::DrawCommand::Kind::TEXT;
                c.text = e.text;
                c.font = "Fonts/Quicksand-Bold";
                c.fontSize = e.fontSize;
                break;
        }
    }

    bench::RunReport report("ours", o);
    platform.Present(list);
    report.FirstFramePresented();
    if (!o.shot.empty()) platform.SaveScreenshot(o.shot);
    std::vector<engine::PlatformEvent> events;
    int frames = 0;
    if (o.idleSeconds > 0) {
        // As the game loop idles: nothing changed, so sleep until an event or the next due time.
        double settle = platform.RealTimeSeconds() + bench::kIdleSettleSeconds;
        double end = settle + o.idleSeconds;
        bool counting = false;
        for (double now = platform.RealTimeSeconds(); now < end; now = platform.RealTimeSeconds()) {
            if (!counting && now >= settle) {
                report.IdleStart();
                counting = true;
            }
            platform.WaitForEvents((counting ? end : settle) - now);
            events.clear();
            platform.PollEvents(events);
        }
    } else {
        for (; frames < o.frames; ++frames) {
            events.clear();
            platform.PollEvents(events);
            platform.Present(list);
        }
    }
    report.Finish(frames);
    return 0;
}
