// Widens a header bar to the drawn width of its page, whatever the scale of the body it sits in.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

/// Widens its rectangle about its centre to the drawn width of `page`, whatever the scale of
/// the fitted body it sits in: a page's header bar reaches both edges of a wide or a short
/// screen, while the buttons on it stay where the body puts them.
class SpanPageWidth : public ComponentOf<SpanPageWidth> {
public:
    Ref<RectTransform> page;

    /// The local width that is drawn `pageWidth` wide when the parent of `localWidth` units is
    /// drawn `parentDrawnWidth` wide (never narrower than the parent).
    static float SpanWidth(float pageWidth, float parentDrawnWidth, float localWidth);

protected:
    void OnShow() override;
    void Update(float dt) override;

private:
    void Span();
};

}  // namespace engine
