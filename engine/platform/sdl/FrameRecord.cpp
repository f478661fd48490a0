// The frame recorder the bench compares bare SDL2 drawing with (see FrameRecord.h).
#include "engine/platform/sdl/FrameRecord.h"

#include <cstdlib>

#include "engine/platform/sdl/SdlLog.h"

namespace engine::sdl {

FrameRecord::FrameRecord() {
    const char* path = std::getenv("SPELLFRAME_RECORD_FRAMES");
    // Without the variable, or with it empty, no file is opened and nothing is recorded.
    if (!path || !*path) return;
    file_ = std::fopen(path, "w");
    if (!file_) LogError(std::string("Frames cannot be recorded to ") + path);
}

FrameRecord::~FrameRecord() {
    if (file_) std::fclose(file_);
}

void FrameRecord::Presented(const DrawList& list, Vec2 screen, Vec2 output, Color bar) {
    ++presents_;
    if (!file_) return;
    // The result lives in the shared buffer escaped_ until the next call, so each string has to be
    // written before the next is escaped. Tabs separate the strings and a newline ends the record,
    // so neither may appear raw; doubling the backslash keeps a real tab (\t) apart from a typed
    // backslash and t (\\t).
    auto escape = [this](const std::string& s) -> const char* {
        escaped_.clear();
        for (char c : s) {
            if (c == '\\')
                escaped_ += "\\\\";
            else if (c == '\t')
                escaped_ += "\\t";
            else if (c == '\n')
                escaped_ += "\\n";
            else
                escaped_ += c;
        }
        return escaped_.c_str();
    };
    const Color& k = list.clearColor;
    std::fprintf(file_, "frame %lld %g %g %g %g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", presents_, screen.x,
                 screen.y, output.x, output.y, k.r, k.g, k.b, k.a, bar.r, bar.g, bar.b, bar.a);
    // One line per command follows the frame line, with no count: the next line starting with
    // "frame" ends the list.
    for (const DrawCommand& c : list.commands) {
        // Nine significant digits are enough to read a float back exactly.
        std::fprintf(file_, "%d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g %d %d %d\t",
                     static_cast<int>(c.kind), c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.pivot.x, c.pivot.y,
                     c.rotation, c.color.r, c.color.g, c.color.b, c.color.a, static_cast<int>(c.fill),
                     c.fillAmount, c.fontSize, static_cast<int>(c.hAlign), static_cast<int>(c.vAlign),
                     c.wrap ? 1 : 0);
        std::fputs(escape(c.sprite), file_);
        std::fputc('\t', file_);
        std::fputs(escape(c.font), file_);
        std::fputc('\t', file_);
        std::fputs(escape(c.text), file_);
        std::fputc('\n', file_);
    }
}

}  // namespace engine::sdl
