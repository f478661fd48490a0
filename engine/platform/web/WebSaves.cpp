#include "engine/platform/web/WebSaves.h"

#include <emscripten.h>

namespace engine::web {

void FlushSaves() {
    EM_ASM({
        if (Module.spellframeFlushSaves) Module.spellframeFlushSaves();
    });
}

void FinishScript(int exitCode) {
    EM_ASM(
        {
            var done = function() { window.spellframeExitCode = $0; };
            if (Module.spellframeFlushSaves)
                Module.spellframeFlushSaves(done);
            else
                done();
        },
        exitCode);
}

}  // namespace engine::web
