// Writes every presented frame's draw list to a text file, for bench/sdl/BareFrames.cpp to draw
// the same frames with plain SDL2. Off unless SPELLFRAME_RECORD_FRAMES names a file.
//
//   frame N SCREEN_W SCREEN_H OUTPUT_W OUTPUT_H CLEAR_RGBA BAR_RGBA
//   KIND X Y W H PIVOT_X PIVOT_Y ROTATION R G B A FILL AMOUNT FONT_SIZE HALIGN VALIGN WRAP<TAB>SPRITE<TAB>FONT<TAB>TEXT
//
// N counts every SDL_RenderPresent of the platform from 1 (as the bench's present probe does);
// KIND, FILL and the alignments are the enums' numbers; in TEXT a backslash, tab or line break
// is written \\, \t, \n.
#pragma once

#include <cstdio>
#include <string>

#include "engine/render/DrawList.h"

namespace engine::sdl {

class FrameRecord {
public:
    /// Opens the file SPELLFRAME_RECORD_FRAMES names, if any.
    FrameRecord();
    ~FrameRecord();
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;

    /// Called at every present; writes the frame when recording.
    void Presented(const DrawList& list, Vec2 screen, Vec2 output, Color bar);

private:
    std::FILE* file_ = nullptr;
    long long presents_ = 0;
    std::string escaped_;
};

}  // namespace engine::sdl
