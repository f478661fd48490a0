// SpanPageWidth: a header bar as wide as the page it heads.
#include "engine/ui/SpanPageWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a bar as wide as its page by converting the page's drawn width into the parent's local
// units, on show and again on every update. A parent 1000 units wide but drawn 800 wide, under a
// page drawn 900 wide, gives 1125, so Span sets a sizeDelta.x of 125.
float SpanPageWidth::SpanWidth(float pageWidth, float parentDrawnWidth, float localWidth) {
    if (!(parentDrawnWidth > 0) || !(localWidth > 0)) return localWidth;
    return std::max(localWidth, pageWidth * localWidth / parentDrawnWidth);
}

void SpanPageWidth::OnShow() { Span(); }

void SpanPageWidth::Update(float) { Span(); }

void SpanPageWidth::Span() {
    auto* rt = GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    RectTransform* pageRect = page.get();
    if (!rt || !parent || !pageRect) return;
    auto drawnWidth = [](const RectTransform& r) {
        auto c = r.WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        return c[2].x - c[1].x;
    };
    float localWidth = parent->Size().x;
    float extra = SpanWidth(drawnWidth(*pageRect), drawnWidth(*parent), localWidth) - localWidth;
    // sizeDelta.x means "extra beyond the parent" only while the anchors span the parent's full
    // width.
    if (rt->anchorMin.x != 0 || rt->anchorMax.x != 1) {
        rt->SetAnchorMin({0, rt->anchorMin.y});
        rt->SetAnchorMax({1, rt->anchorMax.y});
        rt->SetAnchoredPosition({0, rt->anchoredPosition.y});
    }
    // The tolerance keeps rounding noise from asking for a redraw every frame.
    if (std::fabs(rt->sizeDelta.x - extra) > 1e-3f) rt->SetSizeDelta({extra, rt->sizeDelta.y});
}

}  // namespace engine
