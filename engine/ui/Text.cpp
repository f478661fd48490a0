// Text widgets: setters and measurement through the platform's text measurer.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

namespace engine {

// Changes text properties and answers how large the text is and which font size fits a box.
// Measure asks the engine's text measurer, or a rough estimate without an engine, and
// FittedFontSize searches through Measure. Both keep their last answer and compare every input
// with it, so writing the public fields directly cannot leave a stale result.
void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    RequestUIRedraw();
}
void Text::SetColor(Color c) {
    color = c;
    RequestUIRedraw();
}
void Text::SetEnabled(bool on) {
    enabled = on;
    RequestUIRedraw();
}

namespace {
/// Without an engine (plain unit tests): a rough measure, half an em per byte.
Vec2 RoughMeasure(float size, const std::string& s, float wrapWidth) {
    int lines = 1;
    size_t longest = 0, current = 0;
    for (char c : s) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    float w = longest * size * 0.5f;
    if (wrapWidth > 0 && w > wrapWidth) {
        // Only the longest line's width decides the extra lines. Ten bytes at size 20 are 100
        // wide; wrapped at 40 they become 1 + 2 = 3 lines, 72 high.
        lines += static_cast<int>(std::floor(w / wrapWidth));
        w = wrapWidth;
    }
    return {w, lines * size * 1.2f};
}
}  // namespace

Vec2 Text::Measure(float size, float wrapWidth) const {
    if (text.empty() || size <= 0) return {0, 0};
    MeasureCache& c = cache_;
    // The cache starts with size -1, which cannot match because sizes of zero or less have already
    // returned.
    if (c.size == size && c.wrapWidth == wrapWidth && c.text == text && c.font == font) return c.result;
    Vec2 r;
    if (Engine* e = Engine::TryGet())
        r = e->App().Text().Measure(font, size, text, wrapWidth);
    else
        r = RoughMeasure(size, text, wrapWidth);
    c.text = text;
    c.font = font;
    c.size = size;
    c.wrapWidth = wrapWidth;
    c.result = r;
    return r;
}

float Text::FittedFontSize(Vec2 box) const {
    if (!bestFit || text.empty()) return fontSize;
    FitCache& f = fit_;
    if (f.fontSize == fontSize && f.minFontSize == minFontSize && f.box == box && f.wrap == wrap && f.text == text &&
        f.font == font)
        return f.result;
    auto fits = [&](float s) {
        Vec2 m = Measure(s, wrap ? box.x : 0);
        return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
    };
    // Whole sizes from the largest down, by bisection: the largest that fits, or the minimum.
    int lo = static_cast<int>(std::ceil(std::max(1.f, minFontSize)));
    // The top size never drops below the bottom one, so a minimum above fontSize wins. Sizes 10.2
    // to 40.7 search 11 to 40.
    int hi = static_cast<int>(std::floor(std::max(fontSize, static_cast<float>(lo))));
    float result = static_cast<float>(lo);
    // A text that changes in the same box (a counter) mostly keeps its size: try that first.
    int last = static_cast<int>(f.result);
    bool sameBox = f.fontSize == fontSize && f.minFontSize == minFontSize && f.box == box && f.wrap == wrap &&
                   f.font == font && f.result == static_cast<float>(last) && last > lo && last < hi;
    // Two measurements prove the old size is still the largest that fits; last < hi keeps last + 1
    // within the range.
    if (sameBox && fits(static_cast<float>(last)) && !fits(static_cast<float>(last + 1))) {
        result = static_cast<float>(last);
    } else if (fits(static_cast<float>(hi))) {
        result = static_cast<float>(hi);
    } else {
        while (lo < hi) {
            // Rounding up guarantees progress: with 10 and 11 left, rounding down would try 10
            // again and never end. If nothing fits, the search ends at the minimum.
            int mid = (lo + hi + 1) / 2;
            if (fits(static_cast<float>(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        result = static_cast<float>(lo);
    }
    f.text = text;
    f.font = font;
    f.fontSize = fontSize;
    f.minFontSize = minFontSize;
    f.box = box;
    f.wrap = wrap;
    f.result = result;
    return result;
}

Vec2 Text::PreferredSize(float width) const {
    Vec2 one = Measure(fontSize, 0);
    if (!wrap || width <= 0) return one;
    return {one.x, Measure(fontSize, width).y};
}

}  // namespace engine
