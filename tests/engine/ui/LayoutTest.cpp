// Rectangles, the canvas scale and the layout groups.
#include <cmath>

#include "UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalList.h"

using namespace engine;

namespace {

// Compares within a thousandth of a unit, since positions pass through several float
// multiplications; the label tells which table row failed.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

}  // namespace

TEST(RectMath, PlacesChildrenFromAnchorsPivotAndOffsetsWithYUp) {
    // The parent does not start at the origin and is not square, so a forgotten offset or swapped
    // axes would show. Its rectangle counts y downwards, while anchors, pivots and positions count
    // y upwards: anchor y = 1 is the top edge, 200.
    const Rect parent{100, 200, 600, 400};
    struct Case {
        const char* what;
        // The size is added to the span between the anchors. With a point anchor it is the whole
        // size; stretched over 600 by 400, (-20, -20) gives 580 by 380.
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;
    } cases[] = {
        {"centred point anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 375, 100, 50}},
        {"anchored position up is screen up",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 100},
         {100, 50},
         {360, 275, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {80, 40}, {120, 230, 80, 40}},
        {"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {645, 545, 50, 50}},
        {"stretched with insets of 10", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 210, 580, 380}},
        {"top strip 100 high", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {100, 200, 600, 100}},
    };
    // Second case traced: the anchor is the parent's centre (400, 400), the pivot goes 10 right
    // and 100 up to (410, 300), and half the size back from there is (360, 275). In the
    // bottom-right case the corner (700, 600) moves to (695, 595), and less the full size of 50
    // that is (645, 545).
    for (const Case& c : cases)
        ExpectRect(ComputeChildRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size), c.want, c.what);
}

TEST(RectMath, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        // The ratios are width / 900 and height / 1600, blended as powers: 0 takes the width
        // alone, 1 the height alone. For 1080x2400 they are 1.2 and 1.5, so halfway gives
        // sqrt(1.8) = 1.3416, where a plain average would give 1.35. Where both ratios agree, as
        // for 720x1280, the match value has no effect.
        float match, want;
    } cases[] = {
        {{900, 1600}, 0, 1},       {{1080, 1920}, 0, 1.2f}, {{1080, 1920}, 1, 1.2f},
        {{1080, 2400}, 0, 1.2f},   {{1080, 2400}, 1, 1.5f}, {{1080, 2400}, .5f, std::sqrt(1.2f * 1.5f)},
        {{720, 1280}, 0.3f, 0.8f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, {900, 1600}, c.match), c.want, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// An alias of the shared fixture that gives these tests their own suite name.
class RectLayout : public UIFixture {};

TEST_F(RectLayout, ScaledAndTurnedParentsMoveWhatIsDrawnNotWhatIsLaidOut) {
    SceneObject* panel = Box("Panel", {100, 100, 200, 100});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->Edit().pivot = {0.5f, 0.5f};
    // The position refers to the pivot, so moving the pivot alone would shift the panel. The two
    // edits together leave its rectangle at 100, 100, 200, 100.
    prt->Edit().anchoredPosition = {200, -150};  // centre at (200, 150)
    prt->Edit().localScale = {2, 2, 1};
    SceneObject* child = Box("Child", {0, 0, 50, 50}, panel);
    auto* crt = child->GetComponent<RectTransform>();

    ExpectRect(crt->CanvasRect(), {100, 100, 50, 50}, "layout ignores the parent's scale");
    // Drawn: scaled by 2 about the parent's centre (200, 150).
    Vec2 drawn = crt->WorldCenter();
    // The child's laid-out centre is (125, 125), which is (-75, -25) from the panel's centre.
    // Doubled, that is (-150, -50), hence (50, 100).
    EXPECT_NEAR(drawn.x, 50, 1e-3);
    EXPECT_NEAR(drawn.y, 100, 1e-3);

    // Moving the child's pivot to a drawn point and reading it back.
    crt->SetPosition({300, 200});
    // Setting a drawn position has to undo the parent's scale: the drawn point (300, 200)
    // corresponds to (250, 175) in layout terms. Reading it back applies the scale again.
    EXPECT_NEAR(crt->Position().x, 300, 1e-3);
    EXPECT_NEAR(crt->Position().y, 200, 1e-3);

    // A quarter turn counter-clockwise: the parent's top-left corner goes to the bottom-left.
    prt->Edit().localScale = {1, 1, 1};
    prt->Edit().localRotation = {0, 0, 90};
    auto corners = prt->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // The scale is back at 1, so only the turn acts. The corner (100, 100) is 100 left of and 50
    // above the centre; turned a quarter counter-clockwise it is 50 left and 100 below, at (150,
    // 250).
    EXPECT_NEAR(corners[1].x, 150, 1e-3);
    EXPECT_NEAR(corners[1].y, 250, 1e-3);
}

TEST_F(RectLayout, CanvasCoversTheScreenInCanvasUnits) {
    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(c->ScaleFactor(), 1.2f, 1e-5);
    ExpectRect(canvas->GetComponent<RectTransform>()->CanvasRect(), {0, 0, 900, 1600}, "1080x1920 at 1.2");

    platform.SetScreenSize({1080, 2400});
    // Matching the width alone keeps the factor at 1080 / 900 = 1.2, so the extra height becomes
    // extra units: 2400 / 1.2 = 2000. No Step comes in between, so the rectangle must follow the
    // new screen size when it is read.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    ExpectRect(canvas->GetComponent<RectTransform>()->CanvasRect(), {0, 0, 900, 2000}, "a taller phone");
}

TEST_F(RectLayout, SizeWithCurrentAnchorsKeepsStretchedAnchors) {
    SceneObject* o = scene.CreateObject("Strip", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Edit().anchorMin = {0, 0};
    // Across the 900 by 1600 canvas these anchors span 450 by 1600, so neither requested size
    // equals the span.
    rt->Edit().anchorMax = {0.5f, 1};
    rt->Edit().sizeDelta = {0, 0};
    // The anchors must stay put, so the difference goes into sizeDelta: 600 - 450 = 150 across and
    // 100 - 1600 = -1500 down.
    rt->SetSizeWithCurrentAnchors(Axis::HORIZONTAL, 600);
    rt->SetSizeWithCurrentAnchors(Axis::VERTICAL, 100);
    EXPECT_NEAR(rt->Size().x, 600, 1e-3);
    EXPECT_NEAR(rt->Size().y, 100, 1e-3);
    EXPECT_EQ(rt->anchorMax, Vec2(0.5f, 1));
}

TEST_F(RectLayout, RowsAndColumnsPlaceChildrenByPaddingSpacingAndAlignment) {
    struct Case {
        const char* what;
        bool vertical;
        ChildAlignment align;
        bool control, expand;
        // Counted from the group's own edge, not the canvas. Three children of 100 with two gaps
        // of 10 take 320. A row has 600 - 20 = 580 for them: 20 from the left, 20 + (580 - 320) /
        // 2 = 150 centred, 600 - 320 = 280 at the right. The lower column ends at 500 - 10 = 490
        // and so starts at 170.
        float want[3];  // start of each child along the axis
        // With sizing and expanding on, the children share what the gaps leave: (580 - 20) / 3 =
        // 186.667, so the second starts at 20 + 186.667 + 10 = 216.667.
        float wantSize;
    } cases[] = {
        {"row, upper left", false, ChildAlignment::UPPER_LEFT, false, false, {20, 130, 240}, 100},
        {"row, centred", false, ChildAlignment::MIDDLE_CENTER, false, false, {150, 260, 370}, 100},
        {"row, right", false, ChildAlignment::UPPER_RIGHT, false, false, {280, 390, 500}, 100},
        {"row, sized and expanded",
         false,
         ChildAlignment::UPPER_LEFT,
         true,
         true,
         {20, 216.6667f, 413.3333f},
         186.6667f},
        {"column, lower", true, ChildAlignment::LOWER_CENTER, false, false, {170, 280, 390}, 100},
    };
    for (const Case& c : cases) {
        SceneObject* group = Box(c.what, {0, 0, 600, 500});
        // Rows and columns take the same settings through this common base; only the class added
        // decides the axis.
        StackLayoutGroup* g;
        if (c.vertical)
            g = group->AddComponent<VerticalLayoutGroup>();
        else
            g = group->AddComponent<HorizontalLayoutGroup>();
        g->padding = {20, 0, 10, 10};
        g->spacing = 10;
        g->childAlignment = c.align;
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        RectTransform* kids[3];
        for (int i = 0; i < 3; ++i) kids[i] = Box("k", {0, 0, 100, 100}, group)->GetComponent<RectTransform>();
        // Runs the layout on this group directly, so the result does not depend on a frame being
        // stepped.
        RunLayout(*group);
        Rect parent = group->GetComponent<RectTransform>()->CanvasRect();
        for (int i = 0; i < 3; ++i) {
            Rect r = kids[i]->CanvasRect();
            float start = c.vertical ? r.y - parent.y : r.x - parent.x;
            EXPECT_NEAR(start, c.want[i], 1e-3) << c.what << " child " << i;
            EXPECT_NEAR(c.vertical ? r.h : r.w, c.wantSize, 1e-3) << c.what << " child " << i;
        }
        // Each case builds its own group under the same canvas; hiding the finished one leaves a
        // single case active at a time.
        group->SetActive(false);
    }
}

TEST_F(RectLayout, GridFillsRowsWithinItsColumnsAndSkipsIgnoredChildren) {
    // Three columns need 3 * 100 + 2 * 15 = 330, exactly the width, so this also covers the fit
    // with nothing to spare.
    SceneObject* grid = Box("Grid", {0, 0, 330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {15, 10};
    g->padding = {0, 0, 5, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        // Made 1 by 1 so that the 100 by 80 checked below can only come from the grid.
        SceneObject* c = Box("c", {0, 0, 1, 1}, grid);
        cells.push_back(c->GetComponent<RectTransform>());
        if (i == 1) {
            c->AddComponent<LayoutElement>()->ignoreLayout = true;
            // The ignored child is taken off the list again: cells holds only the four children
            // that should occupy a place, in order, matching the four entries of want.
            cells.pop_back();
        }
    }
    SceneObject* hidden = Box("hidden", {0, 0, 1, 1}, grid);
    hidden->SetActive(false);
    RunLayout(*grid);
    // Flexible: three 100-wide columns fit in 330 with spacing 15.
    const Vec2 want[] = {{0, 5}, {115, 5}, {230, 5}, {0, 95}};
    for (size_t i = 0; i < cells.size(); ++i) {
        Rect r = cells[i]->CanvasRect();
        EXPECT_NEAR(r.x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(r.y, want[i].y, 1e-3) << i;
        EXPECT_NEAR(r.w, 100, 1e-3);
        EXPECT_NEAR(r.h, 80, 1e-3);
    }

    g->constraint = GridConstraint::FIXED_COLUMN_COUNT;
    g->constraintCount = 2;
    RunLayout(*grid);
    // With two columns the fourth counted cell moves to the second place of the second row: x =
    // 100 + 15, y still 95.
    EXPECT_NEAR(cells[3]->CanvasRect().x, 115, 1e-3);
    EXPECT_NEAR(cells[3]->CanvasRect().y, 95, 1e-3);
}

TEST_F(RectLayout, ContentSizeFitterGrowsAListWithItsRowsDuringTheFrame) {
    // An episode-list-like column: rows of 220 in a content rectangle hanging from the top.
    SceneObject* content = scene.CreateObject("Content", canvas);
    auto* rt = content->AddComponent<RectTransform>();
    rt->Edit().anchorMin = {0, 1};
    rt->Edit().anchorMax = {1, 1};
    // Pivot and anchors lie on the top edge, so the content grows downwards and its top stays at
    // 0; the row positions below rely on that.
    rt->Edit().pivot = {0.5f, 1};
    rt->Edit().sizeDelta = {0, 0};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 20, 20};
    v->spacing = 0;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    // Only the height is fitted; the width keeps coming from the anchors, which span the 900-wide
    // canvas.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    for (int i = 0; i < 12; ++i) Box("row", {0, 0, 50, 220}, content);

    // Lays out at once, without a frame. The height starts at 0, so the 2680 read next must come
    // from this call: 12 rows of 220 and 20 of padding at each end.
    ForceRebuildLayoutImmediate(*rt);
    EXPECT_NEAR(rt->Size().y, 20 + 12 * 220 + 20, 1e-3);
    Rect last = content->Child(11)->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(last.y, 20 + 11 * 220, 1e-3);
    EXPECT_NEAR(last.w, 900, 1e-3) << "rows take the list's width";

    // A row hidden later shrinks the list at the next frame's layout step.
    content->Child(0)->SetActive(false);
    Step();
    EXPECT_NEAR(rt->Size().y, 20 + 11 * 220 + 20, 1e-3);
}

TEST_F(RectLayout, EachFrameLaysOutTheShownGroupsWhereverTheyAreAndWhenTheyAppear) {
    // A row nested in a cell of a column; a column under a hidden panel; a column given its group
    // while already shown; and one made as a copy. Rows of 100 one under the other.
    auto column = [&](SceneObject* parent, Rect r) {
        // The rows are all created at the top of their parent, so they lie on each other until the
        // group runs. A third row found at 200 is therefore proof that it did.
        SceneObject* o = Box("Column", r, parent);
        o->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 3; ++i) Box("row", {0, 0, 50, 100}, o);
        return o;
    };
    auto rowY = [](SceneObject* col, int i) { return col->Child(i)->GetComponent<RectTransform>()->CanvasRect().y; };

    SceneObject* outer = column(nullptr, {0, 0, 400, 1000});
    // The second row of the outer column starts at 100, and the inner column sits at the top of
    // it. Its rows come out right only if the outer placement is part of their final position.
    SceneObject* inner = column(outer->Child(1), {0, 0, 50, 1000});
    SceneObject* panel = Box("Panel", {0, 500, 900, 1000});
    panel->SetActive(false);
    SceneObject* hidden = column(panel, {0, 0, 400, 1000});
    SceneObject* late = Box("Late", {500, 0, 400, 1000});
    for (int i = 0; i < 3; ++i) Box("row", {0, 0, 50, 100}, late);
    // This frame passes while Late has no group yet, so the group added next has to be picked up
    // on an object that was already shown.
    Step();
    late->AddComponent<VerticalLayoutGroup>();
    SceneObject* copy = SceneObject::Instantiate(*outer, canvas);
    Step();

    EXPECT_NEAR(rowY(outer, 2), 200, 1e-3);
    EXPECT_NEAR(rowY(inner, 2), 100 + 200, 1e-3) << "inside the second row of the outer column";
    EXPECT_NEAR(rowY(late, 2), 200, 1e-3);
    EXPECT_NEAR(rowY(copy, 2), 200, 1e-3);
    // The panel's top is at 500 and the third row is still there, unstacked; only after the panel
    // is shown does it move 200 further down.
    EXPECT_NEAR(rowY(hidden, 2), 500, 1e-3) << "a hidden group waits";
    panel->SetActive(true);
    Step();
    EXPECT_NEAR(rowY(hidden, 2), 500 + 200, 1e-3);

    // Groups that went away leave the pass; the others go on.
    SceneObject::Destroy(late);
    copy->SetActive(false);
    // The first row is now 150 high, so the third belongs at 150 + 100 = 250. This shows the
    // remaining group is still laid out after one was destroyed and another hidden.
    outer->Child(0)->GetComponent<RectTransform>()->Edit().sizeDelta.y = 150;
    Step(2);
    EXPECT_NEAR(rowY(outer, 2), 250, 1e-3);
}

TEST_F(RectLayout, AListLaysOutTheInsideOfOnlyTheRowsInAndNearItsViewport) {
    // 400 rows of 100 under a 380-high viewport, each row a column of two cells of 40. Every row
    // is placed and counts towards the list's height; a row's own column waits until the row
    // comes near the viewport (a quarter of it beyond each edge).
    VerticalListParts list = MakeVerticalList(scene, canvas, "List", {0, 0, 600, 380});
    for (int i = 0; i < 400; ++i) {
        SceneObject* row = Box("row", {0, 0, 600, 100}, &list.content->Owner());
        row->AddComponent<VerticalLayoutGroup>();
        // Two cells of 40 one under the other: the second starts 40 below the row's top, and moves
        // to 60 once the first is made 60 high.
        for (int k = 0; k < 2; ++k) Box("cell", {0, 0, 50, 40}, row);
    }
    auto rowY = [&](int i) { return list.content->Owner().Child(i)->GetComponent<RectTransform>()->CanvasRect().y; };
    auto cellY = [&](int i) {
        return list.content->Owner().Child(i)->Child(1)->GetComponent<RectTransform>()->CanvasRect().y;
    };
    auto firstCell = [&](int i) { return list.content->Owner().Child(i)->Child(0)->GetComponent<RectTransform>(); };
    Step(2);
    EXPECT_NEAR(list.content->Size().y, 400 * 100, 1e-3);
    EXPECT_NEAR(rowY(399), 39900, 1e-3) << "far rows are placed";

    // The same edit is made in a row in view (row 3, at 300) and in a far one (row 200, at 20000),
    // so any difference between them comes from the distance alone.
    firstCell(3)->Edit().sizeDelta.y = 60;
    firstCell(200)->Edit().sizeDelta.y = 60;
    Step();
    EXPECT_NEAR(cellY(3), 300 + 60, 1e-3) << "a row in view is laid out inside";
    // Measured from the row's own top, which keeps the row's placement out of the check; 40 is the
    // offset from before the edit.
    EXPECT_NEAR(cellY(200) - rowY(200), 40, 1e-3) << "a far row's inside waits";

    // Brings row 200 to the top of the view. The edit made while it was far away must have been
    // kept pending, since nothing marks the row again here.
    list.content->SetAnchoredPosition({0, 20000});
    Step();
    EXPECT_NEAR(rowY(200), 0, 1e-3);
    EXPECT_NEAR(cellY(200), 60, 1e-3) << "laid out once in view";

    // A far row that grows still moves the rows after it.
    list.content->Owner().Child(390)->GetComponent<RectTransform>()->Edit().sizeDelta.y = 150;
    Step();
    // Row 390 lies at 39000, far below the view at 20000, yet its own height counts at once. Only
    // the inside of a row may wait.
    EXPECT_NEAR(list.content->Size().y, 400 * 100 + 50, 1e-3);
    EXPECT_NEAR(rowY(391) - rowY(390), 150, 1e-3);
}

TEST_F(RectLayout, AnswerSlotsSizedFromTheRowWidthFitTheRow) {
    // The answer row: slots 85 wide, or (W - 10 n) / n when 95 n does not fit in the width W of
    // the area, laid out in a row with 10 between slots.
    struct Case {
        int slots;
        float inset;  // the area is the 900-wide canvas minus this on each side
        // Eight slots: the area is 900 - 300 = 600 and 95 * 8 = 760 does not fit, so (600 - 80) /
        // 8 = 65. Six slots in 570 need exactly 95 * 6 = 570, which fits, so they keep 85.
        float wantWidth;
    } cases[] = {{8, 150, 65}, {5, 150, 85}, {6, 165, 85}};
    for (const Case& c : cases) {
        SceneObject* area = scene.CreateObject("widthContent", canvas);
        auto* art = area->AddComponent<RectTransform>();
        art->Stretch();
        // Stretched anchors with a negative sizeDelta take the inset off both sides equally, so
        // the area stays centred on the canvas.
        art->Edit().sizeDelta = {-2 * c.inset, 0};
        float w = art->Size().x;
        // The comparison is strict, so an exact fit keeps the full width. The formula reserves a
        // gap per slot though only n - 1 are laid out, which leaves 10 spare: eight slots of 65
        // and seven gaps make 590 of 600.
        float slot = (c.slots > 0 && w < 85.f * c.slots + 10.f * c.slots) ? (w - 10.f * c.slots) / c.slots : 85.f;
        EXPECT_NEAR(slot, c.wantWidth, 1e-3) << c.slots << " slots in " << w;

        auto* row = area->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10;
        row->childAlignment = ChildAlignment::MIDDLE_CENTER;
        for (int i = 0; i < c.slots; ++i) Box("slot", {0, 0, slot, 90}, area);
        RunLayout(*area);
        Rect first = area->Child(0)->GetComponent<RectTransform>()->CanvasRect();
        Rect last = area->Child(c.slots - 1)->GetComponent<RectTransform>()->CanvasRect();
        Rect a = art->CanvasRect();
        EXPECT_GE(first.x, a.x - 1e-3);
        EXPECT_LE(last.x + last.w, a.x + a.w + 1e-3);
        // The gap on the left less the gap on the right. In the first case both are 5, half of the
        // spare 10.
        EXPECT_NEAR((first.x - a.x) - (a.x + a.w - last.x - last.w), 0, 1e-3) << "centred";
        area->SetActive(false);
    }
}
