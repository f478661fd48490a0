// Drawing: render on demand, screen pixels, drawing order with layers, clipping, tints.
#include <cmath>

#include "UIFixture.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalList.h"

using namespace engine;

namespace {

// Adds no set-up of its own; its two helpers read back what the fixture's platform recorded for
// the last frame, so a test changes the scene, calls Step, then inspects commands.
class Drawing : public UIFixture {
protected:
    const DrawList& Frame() { return platform.LastFrame(); }
    /// Kinds and colours of the last frame, one letter each: R rect, S sprite, T text, ( and ).
    std::string Shape() {
        // Letters follow the order of the commands, so "(RRR)R" means a clip pushed, three rects
        // inside it, the clip popped and one more rect on top. The switch has no default: a kind
        // without a case adds no letter.
        std::string s;
        for (const DrawCommand& c : Frame().commands) {
            switch (c.kind) {
                case DrawCommand::Kind::RECT:
                    s += 'R';
                    break;
                case DrawCommand::Kind::SPRITE:
                    s += 'S';
                    break;
                case DrawCommand::Kind::TEXT:
                    s += 'T';
                    break;
                case DrawCommand::Kind::PUSH_CLIP:
                    s += '(';
                    break;
                case DrawCommand::Kind::POP_CLIP:
                    s += ')';
                    break;
            }
        }
        return s;
    }
};

}  // namespace

TEST_F(Drawing, IdleScreenDrawsNothingAndAnyChangeDrawsOneFrame) {
    SceneObject* label = Box("Label", {0, 0, 300, 80});
    auto* text = label->AddComponent<Text>();
    text->text = "one";
    // The first frames draw because the label is new. The count is taken after them, so the 30
    // steps that follow measure an idle screen.
    Step(3);
    int64_t drawn = engine.DrawnFrames();
    Step(30);
    EXPECT_EQ(engine.DrawnFrames(), drawn) << "nothing changed";

    // The closures capture by reference and run in table order on the same label, and each builds
    // on the state the last one left: the object must be shown again after being hidden, and the
    // Image added at the end is what the checks after the loop read.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"text field written directly", [&] { text->text = "two"; }},
        {"colour through the setter", [&] { text->SetColor(Color::Hex(0xFF0000)); }},
        {"object hidden", [&] { label->SetActive(false); }},
        {"object shown", [&] { label->SetActive(true); }},
        {"moved", [&] { label->GetComponent<RectTransform>()->Edit().anchoredPosition.x += 5; }},
        {"an image added", [&] { label->AddComponent<Image>(); }},
    };
    for (const Change& c : changes) {
        drawn = engine.DrawnFrames();
        c.apply();
        // Ten steps with exactly one drawn frame catches both failures: a change that goes
        // unnoticed (+0) and a change that keeps the screen redrawing (+2 or more).
        Step(10);
        EXPECT_EQ(engine.DrawnFrames(), drawn + 1) << c.what;
    }
    EXPECT_EQ(Shape(), "RT") << "the added image under the text";
    // The first Step checks the frame right after the call, the second that the image does not
    // come back later.
    SceneObject::Destroy(label->GetComponent<Image>());
    Step();
    EXPECT_EQ(Shape(), "T") << "a component marked for destruction is not drawn";
    Step();
    EXPECT_EQ(Shape(), "T");

    // A tween draws every frame while it runs, then the screen is idle again.
    TweenScale(*label->GetComponent<RectTransform>(), {2, 2, 1}, 0.25f);
    drawn = engine.DrawnFrames();
    // At 60 steps a second 0.25 s takes 15 steps. The upper bound of 17 leaves two frames of slack
    // at the ends, and being well under 30 it also proves that drawing stops.
    Step(30);
    EXPECT_GE(engine.DrawnFrames(), drawn + 15);
    EXPECT_LE(engine.DrawnFrames(), drawn + 17);
}

TEST_F(Drawing, CommandsAreInScreenPixelsAfterTheCanvasScale) {
    SceneObject* box = Box("Box", {100, 200, 300, 50});
    box->AddComponent<Image>()->sprite = "UI/panel_card";
    SceneObject* turned = Box("Turned", {0, 0, 100, 100});
    auto* trt = turned->GetComponent<RectTransform>();
    // anchoredPosition places the pivot, so with the pivot in the middle (450, -800) puts the
    // centre of the box at (450, 800) counted down from the top-left corner.
    trt->Edit().pivot = {0.5f, 0.5f};
    trt->Edit().anchoredPosition = {450, -800};
    trt->Edit().localRotation = {0, 0, 30};
    turned->AddComponent<Image>();
    Step();
    // A fatal assertion, since the lines below index the first two commands and would read past
    // the end of a shorter list.
    ASSERT_EQ(Shape(), "SR");
    const DrawCommand& s = Frame().commands[0];
    EXPECT_EQ(s.sprite, "UI/panel_card");
    // The canvas is 900 units wide on a 1080 pixel screen, a scale of 1.2: 100, 200, 300, 50
    // become 120, 240, 360, 60.
    EXPECT_NEAR(s.rect.x, 120, 1e-3);
    EXPECT_NEAR(s.rect.y, 240, 1e-3);
    EXPECT_NEAR(s.rect.w, 360, 1e-3);
    EXPECT_NEAR(s.rect.h, 60, 1e-3);
    const DrawCommand& r = Frame().commands[1];
    EXPECT_NEAR(r.rotation, 30, 1e-3);
    // The centre (450, 800) times 1.2 is (540, 960). The command carries the turn as an angle
    // about this pivot, so the width below is still the unturned 100 * 1.2 = 120.
    EXPECT_NEAR(r.pivot.x, 540, 1e-3);
    EXPECT_NEAR(r.pivot.y, 960, 1e-3);
    EXPECT_NEAR(r.rect.w, 120, 1e-3);
}

TEST_F(Drawing, LayersGroupsAndClipsDecideWhatIsDrawnAndInWhichOrder) {
    SceneObject* raised = Box("Raised", {0, 0, 100, 100});
    raised->AddComponent<Image>()->color = Color::Hex(0x00FF00);
    // Created after Raised under the same parent, so by default it covers it; its alpha of 0.5 is
    // what identifies it among the commands.
    SceneObject* overlay = Box("Overlay", {0, 0, 900, 1600});
    overlay->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    SceneObject* faded = Box("Faded", {0, 0, 10, 10});
    faded->AddComponent<Image>();
    faded->AddComponent<AlphaGroup>()->alpha = 0;
    Step();
    EXPECT_EQ(Shape(), "RR") << "an alpha group at 0 is not drawn";
    EXPECT_EQ(Frame().commands[1].color.a, 0.5f) << "the overlay last";

    // The object stays the first sibling; only its layer changes the order. That is why it also
    // ends up behind the closing clip in the "(RRR)R" check further down.
    auto* layer = raised->AddComponent<DrawingLayer>();
    layer->overrideSorting = true;
    layer->sortingOrder = 1;
    Step();
    EXPECT_EQ(Frame().commands.back().color, Color::Hex(0x00FF00)) << "raised above the overlay";

    // A list clips its rows; the half-alpha group multiplies into the colour.
    overlay->SetActive(false);
    VerticalListParts list = MakeVerticalList(scene, canvas, "List", {0, 300, 400, 200});
    // The group sits on the scroll view's object, above the rows in the tree, so the rows get its
    // alpha without having a group themselves.
    list.scroll->Owner().AddComponent<AlphaGroup>()->alpha = 0.5f;
    // Three rows of 100 make 300 in a view of 200: the third starts at the bottom edge, yet still
    // gets a command because it lies within the margin around the view.
    for (int i = 0; i < 3; ++i) Box("row", {0, 0, 10, 100}, &list.content->Owner())->AddComponent<Image>();
    Step(2);
    EXPECT_EQ(Shape(), "(RRR)R");
    // Command 0 is the clip: 300 * 1.2 = 360 from the top and 200 * 1.2 = 240 high. Command 2 is
    // the second row.
    EXPECT_NEAR(Frame().commands[0].rect.y, 360, 1e-3);
    EXPECT_NEAR(Frame().commands[0].rect.h, 240, 1e-3);
    EXPECT_NEAR(Frame().commands[2].color.a, 0.5f, 1e-6);
}

TEST_F(Drawing, AListDrawsOnlyTheRowsInAndNearItsViewportHoweverLongItIs) {
    // A 380-high viewport; rows of 100 whose red channel is their index. A quarter of the
    // viewport (95) beyond each edge still takes part.
    auto rowsDrawn = [&](int rows, float scrolled) {
        // Builds a fresh list per call and returns the indices of the rows drawn. An index has to
        // stay within 255 to survive the trip through the red channel; 199 is the highest used
        // here.
        VerticalListParts list = MakeVerticalList(scene, canvas, "List", {0, 0, 600, 380});
        for (int i = 0; i < rows; ++i)
            Box("row", {0, 0, 600, 100}, &list.content->Owner())->AddComponent<Image>()->color = {i / 255.f, 0, 0, 1};
        // Lays the rows out before the content is moved, so the scroll offset is applied to a list
        // that already has its full height.
        Step();
        list.content->SetAnchoredPosition({0, scrolled});
        Step();
        std::vector<int> drawn;
        for (const DrawCommand& c : Frame().commands)
            if (c.kind == DrawCommand::Kind::RECT) drawn.push_back(static_cast<int>(std::lround(c.color.r * 255)));
        // Destroyed and stepped away, so that rects of this list cannot show up in the frame the
        // next call reads.
        SceneObject::Destroy(&list.scroll->Owner());
        Step();
        return drawn;
    };
    // The view plus its margin ends at 380 + 95 = 475, inside row 4 (400 to 500). The same answer
    // for 12 and 200 rows shows that the length does not matter.
    EXPECT_EQ(rowsDrawn(12, 0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rowsDrawn(200, 0), (std::vector<int>{0, 1, 2, 3, 4}));
    // The range is 1000 - 95 = 905 to 1380 + 95 = 1475, which touches row 9 (900 to 1000) and row
    // 14 (1400 to 1500). Scrolled 50 further it is 955 to 1525: row 9 is still touched and row 15
    // joins.
    EXPECT_EQ(rowsDrawn(200, 1000), (std::vector<int>{9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(rowsDrawn(200, 1050), (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(Drawing, AListWhoseFarRowsChangeComesOutAsIfBuiltWithTheChange) {
    // A list keeps a record of where its rows are and, while none of them changes, looks only
    // at the rows near its viewport. Each change below reaches rows far from the viewport once
    // the record is taken; the frame, every row's place and the list's height must come out as
    // for the same list changed before it was first laid out.
    using Change = std::function<void(VerticalListParts&)>;
    // Looks the row up by its present child index, so a change that moves, adds or removes rows
    // alters what a later call with the same number returns.
    auto row = [](VerticalListParts& l, int i) { return l.content->Owner().Child(i); };
    struct Case {
        const char* what;
        Change change;
    } cases[] = {
        {"a row above grows (a direct edit)",
         [&](VerticalListParts& l) { row(l, 20)->GetComponent<RectTransform>()->Edit().sizeDelta.y = 180; }},
        {"a row above is hidden", [&](VerticalListParts& l) { row(l, 20)->SetActive(false); }},
        {"a row above is destroyed", [&](VerticalListParts& l) { SceneObject::Destroy(row(l, 20)); }},
        {"a row below moves above", [&](VerticalListParts& l) { row(l, 150)->SetSiblingIndex(30); }},
        {"a row is added above",
         [&](VerticalListParts& l) {
             Box("new", {0, 0, 600, 70}, &l.content->Owner())->AddComponent<Image>()->color = {1, 1, 0, 1};
             // The list holds rows 0 to 199, so the box just added is child 200. Moving it to 10
             // pushes the former rows 10 to 199 down by one place.
             row(l, 200)->SetSiblingIndex(10);
         }},
        {"a row above leaves the column",
         [&](VerticalListParts& l) { row(l, 20)->AddComponent<LayoutElement>()->ignoreLayout = true; }},
        {"the column's spacing", [&](VerticalListParts& l) { l.layout->spacing = 4; }},
        {"a row just above the margin grows into view (scale)",
         [&](VerticalListParts& l) {
             // Row 98 ends at 9900, 5 short of the margin's start at 10000 - 95 = 9905. Scale
             // changes what is drawn but not the layout, so only the drawn rects can reveal a
             // missed update here.
             row(l, 98)->GetComponent<RectTransform>()->SetLocalScale({1, 3, 1});
         }},
        {"the list narrows",
         [&](VerticalListParts& l) { l.scroll->GetComponent<RectTransform>()->Edit().sizeDelta.x = 500; }},
    };
    // The defaulted comparison is exact, floats included: both runs must arrive at identical
    // numbers, not merely close ones.
    struct Outcome {
        std::vector<Rect> drawn;
        std::vector<float> tops;
        float height = 0;
        bool operator==(const Outcome&) const = default;
    };
    // Plays one change on a new list, either before its first layout (the reference) or after the
    // record was taken, and collects the outcome. The rest of the steps are the same in both runs.
    auto play = [&](const Change& change, bool afterRecord) {
        // 200 rows of 100 under a 380-high viewport, scrolled to row 100.
        VerticalListParts list = MakeVerticalList(scene, canvas, "List", {0, 0, 600, 380});
        for (int i = 0; i < 200; ++i)
            Box("row", {0, 0, 600, 100}, &list.content->Owner())->AddComponent<Image>()->color = {i / 255.f, 0, 0, 1};
        if (!afterRecord) change(list);
        Step();
        list.content->SetAnchoredPosition({0, 10000});
        Step();
        if (afterRecord) {
            // Without this check a list that kept no record would pass each case trivially, since
            // nothing could be out of date.
            EXPECT_TRUE(list.scroll->Record().Holds({list.content->Size().x, list.content->Size().y}, 200))
                << "the list has a record to go stale";
            change(list);
        }
        Step(2);
        Outcome o;
        for (const DrawCommand& c : Frame().commands)
            if (c.kind == DrawCommand::Kind::RECT) o.drawn.push_back(c.rect);
        for (const auto& r : list.content->Owner().Children())  // a row out of the column stays where it was
            if (r->ActiveInHierarchy() && !r->GetComponent<LayoutElement>())
                o.tops.push_back(r->GetComponent<RectTransform>()->CanvasRect().y);
        o.height = list.content->Size().y;
        SceneObject::Destroy(&list.scroll->Owner());
        Step();
        return o;
    };
    for (const Case& c : cases) {
        // The declarators are evaluated left to right, so the reference run is complete, its list
        // destroyed, before the second run builds its own.
        Outcome built = play(c.change, false), changed = play(c.change, true);
        // Two empty outcomes would compare equal, so the reference must have drawn something for
        // the next check to mean anything.
        EXPECT_FALSE(built.drawn.empty()) << c.what;
        EXPECT_TRUE(changed == built) << c.what << ": " << changed.drawn.size() << " rects drawn, "
                                      << built.drawn.size() << " as built; height " << changed.height << ", "
                                      << built.height << " as built";
    }
}

TEST_F(Drawing, ButtonsTintTheirGraphicWhilePressedAndWhenDisabled) {
    int clicks = 0;
    Button* b = MakeButton("Button", {0, 0, 200, 100}, clicks);
    b->GetComponent<Image>()->color = Color::Hex(0x808080);
    Step();
    EXPECT_EQ(Frame().commands[0].color, Color::Hex(0x808080));

    // Events are in screen pixels: (60, 60) is (50, 50) in canvas units, well inside the 200 by
    // 100 button. The release uses the same point, so press and release together count as one
    // click.
    platform.PushEvent({PlatformEvent::Kind::POINTER_DOWN, {60, 60}, {}});
    Step();
    // 0x80 is 128 / 255 = 0.502; the pressed tint multiplies it by 0.78.
    EXPECT_NEAR(Frame().commands[0].color.r, 0.502f * 0.78f, 1e-3) << "pressed";
    platform.PushEvent({PlatformEvent::Kind::POINTER_UP, {60, 60}, {}});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Frame().commands[0].color, Color::Hex(0x808080));

    b->SetInteractable(false);
    Step();
    // The tint is applied to the colour of the draw command, which is why the component's own
    // colour can be compared unchanged on the next line.
    EXPECT_NEAR(Frame().commands[0].color.a, 0.5f, 1e-6) << "disabled tint";
    EXPECT_EQ(b->GetComponent<Image>()->color, Color::Hex(0x808080)) << "the image's own colour stays";
}
