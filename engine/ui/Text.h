// A line or block of UTF-8 text laid out in its RectTransform.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class Text : public UIComponentOf<Text, UIKind::TEXT> {
public:
    std::string text;
    /// Font resource path.
    std::string font = "Fonts/Quicksand-Bold";
    /// Size in canvas units.
    float fontSize = 40;
    Color color = Color::Hex(0x323232);
    HAlign hAlign = HAlign::CENTER;
    VAlign vAlign = VAlign::MIDDLE;
    /// Breaks lines at the rectangle's width; otherwise one line per line of text.
    bool wrap = true;
    /// Shrinks the size (down to minFontSize, up to fontSize) until the text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10;
    bool enabled = true;
    bool raycastTarget = true;

    void SetText(std::string value);
    void SetColor(Color c);
    void SetEnabled(bool on);

    /// Size of the text at `size` in canvas units, wrapped at `wrapWidth` when > 0 (measured by
    /// the platform's text measurer, remembered for the last question asked).
    Vec2 Measure(float size, float wrapWidth) const;
    /// The size the text is drawn at inside a rectangle of `box` (fontSize unless best fit).
    float FittedFontSize(Vec2 box) const;
    /// Preferred width (unwrapped) and height (wrapped at `width` when wrapping) for layout.
    Vec2 PreferredSize(float width) const;

private:
    struct MeasureCache {
        std::string text, font;
        float size = -1, wrapWidth = -1;
        Vec2 result;
    };
    mutable MeasureCache cache_;
    struct FitCache {
        std::string text, font;
        float fontSize = -1, minFontSize = -1;
        Vec2 box{-1, -1};
        bool wrap = false;
        float result = 0;
    };
    mutable FitCache fit_;
};

}  // namespace engine
