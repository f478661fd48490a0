/*
 * Drives the engine from the browser's frame callback. RunInBrowser fills one Loop and registers
 * Step with its address; Step runs a frame when input, a notice or a due time calls for one, then
 * flushes the saves if the data folder's signature has changed. Both save functions hand the work
 * to a hook on the page's Module and cope with its absence.
 */
#include "engine/platform/web/WebLoop.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/web/WebPlatform.h"
#include "engine/scene/Engine.h"

namespace engine::web {

namespace {

struct Loop {
    Engine* engine = nullptr;
    WebPlatform* page = nullptr;
    std::filesystem::path dataDir;
    // Real time of the last frame run; skipped callbacks leave it alone, so the next frame gets
    // the whole gap.
    double last = 0;
    uintmax_t savedSignature = 0;
};

/// Changes whenever a file in the data folder is written (sizes and times of its files).
uintmax_t SignatureOf(const std::filesystem::path& dir) {
    std::error_code ec;
    uintmax_t sum = 0;
    // A folder that cannot be opened yields no entries, so the sum stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        sum = sum * 31 + entry.file_size(ec);
        sum = sum * 31 + static_cast<uintmax_t>(entry.last_write_time(ec).time_since_epoch().count());
    }
    return sum;
}

void Step(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    Engine& engine = *loop.engine;
    const double now = loop.page->RealTimeSeconds();
    // With last = 10, now = 10.5 and an engine clock of 4, this is 4.5: a frame due at 4.6 waits.
    const double gameNow = engine.Time().realtimeSinceStartup + (now - loop.last);
    // Render on demand: a still screen runs no frame (the browser calls in every display frame).
    if (!loop.page->HasPendingNotices() && !loop.page->HasPendingInput() && engine.NextDueTime() > gameNow) return;
    engine.RunFrame(now - loop.last);
    loop.last = now;
    uintmax_t signature = SignatureOf(loop.dataDir);
    if (signature != loop.savedSignature) {
        loop.savedSignature = signature;
        FlushSaves();
    }
}

}  // namespace

void RunInBrowser(Engine& engine, WebPlatform& page, const std::string& dataDir) {
    // Static, because Step keeps using its address after this call's stack has been unwound.
    static Loop loop;
    loop.engine = &engine;
    loop.page = &page;
    loop.dataDir = dataDir;
    loop.last = page.RealTimeSeconds();
    loop.savedSignature = SignatureOf(loop.dataDir);
    // The final 1 makes Emscripten throw out of this call, so control never reaches the line
    // below.
    emscripten_set_main_loop_arg(Step, &loop, 0, 1);
    __builtin_unreachable();
}

void FlushSaves() {
    EM_ASM({
        if (Module.spellframeFlushSaves) Module.spellframeFlushSaves();
    });
}

void FinishScript(int exitCode) {
    EM_ASM(
        {
            var done = function() { window.spellframeExitCode = $0; };
            if (Module.spellframeFlushSaves) Module.spellframeFlushSaves(done); else done();
        },
        exitCode);
}

}  // namespace engine::web
