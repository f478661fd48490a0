// A window for the smoke test of the SDL platform itself: a red screen with a blue button
// that turns green when tapped; each tap and key is written to the output.
#include <cstdio>
#include <string>

#include "engine/platform/sdl/SdlMapping.h"
#include "engine/platform/sdl/SdlPlatform.h"

// Arguments are read as pairs of a name and its value. An unknown name is skipped along with its
// value, and a last name without a value is ignored because the loop needs i + 1 < argc.
int main(int argc, char** argv) {
    engine::SdlPlatformOptions options;
    options.title = "sdl-smoke-window";
    options.vsync = false;
    std::string shot;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--screen") {
            if (auto s = engine::ParseScreenSize(argv[i + 1])) options.screenSize = *s;
        } else if (k == "--window") {
            if (auto s = engine::ParseScreenSize(argv[i + 1])) options.windowSize = *s;
        } else if (k == "--shot-on-tap") {
            shot = argv[i + 1];
        }
    }
    engine::SdlPlatform platform(options);
    if (!platform.IsOpen()) return 1;

    const engine::Vec2 screen = platform.ScreenSize();
    // The button is sized from the screen: 400 by 800 gives x 100, y 320, width 200 and height
    // 160.
    const engine::Rect button{screen.x * 0.25f, screen.y * 0.4f, screen.x * 0.5f, screen.y * 0.2f};
    bool tapped = false;
    // Captures by reference, so each call draws the current value of tapped; change it before
    // calling.
    auto frame = [&] {
        engine::DrawList list;
        list.clearColor = engine::Color::Hex(0xFF0000);
        engine::DrawCommand& c = list.commands.emplace_back();
        c.kind = engine::DrawCommand::Kind::RECT;
        c.rect = button;
        c.color = tapped ? engine::Color::Hex(0x00FF00) : engine::Color::Hex(0x0000FF);
        platform.Present(list);
    };
    frame();
    std::printf("first frame presented\n");
    // Output into a pipe is normally held in a buffer, so a program waiting for this line would
    // not see it without the flush.
    std::fflush(stdout);

    std::vector<engine::PlatformEvent> events;
    for (bool running = true; running;) {
        platform.WaitForEvents(10);
        // Emptied before each poll, so that no event from an earlier round is handled twice.
        events.clear();
        platform.PollEvents(events);
        for (const engine::PlatformEvent& e : events) {
            using Kind = engine::PlatformEvent::Kind;
            if (e.kind == Kind::POINTER_DOWN) {
                bool hit = button.Contains(e.position);
                std::printf("pointer down at %.0f,%.0f%s\n", e.position.x, e.position.y, hit ? " on the button" : "");
                if (hit) {
                    tapped = true;
                    frame();
                    // Comes after frame(), so the green button has already been presented when the
                    // shot is requested.
                    if (!shot.empty()) platform.SaveScreenshot(shot);
                }
            } else if (e.kind == Kind::BACK_KEY) {
                std::printf("back key\n");
            } else if (e.kind == Kind::QUIT) {
                running = false;
            }
        }
        std::fflush(stdout);
    }
    return 0;
}
