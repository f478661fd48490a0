// The input dispatcher: who takes a tap, drawing layers above an overlay, drags and the off switch.
#include "UIFixture.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalList.h"

using namespace engine;

namespace {

class Dispatcher : public UIFixture {
protected:
    int under = 0, over = 0;
    Button* lower = nullptr;
    Button* upper = nullptr;

    void SetUp() override {
        // Two overlapping buttons; the later sibling is drawn on top.
        lower = MakeButton("Lower", {100, 100, 200, 200}, under);
        upper = MakeButton("Upper", {200, 200, 200, 200}, over);
    }
    void Tap(Vec2 p) { ui.Input().TapAt(p); }
};

}  // namespace

TEST_F(Dispatcher, TapGoesToTheTopmostReceiverUnderThePoint) {
    struct Case {
        const char* what;
        Vec2 at;
        int wantUnder, wantOver;
    } cases[] = {
        {"only the lower one there", {150, 150}, 1, 0},
        {"both there: the later sibling", {250, 250}, 0, 1},
        {"only the upper one there", {350, 350}, 0, 1},
        {"nothing there", {50, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        under = over = 0;
        Tap(c.at);
        EXPECT_EQ(under, c.wantUnder) << c.what;
        EXPECT_EQ(over, c.wantOver) << c.what;
    }
}

TEST_F(Dispatcher, WhatLetsTapsThroughAndWhatSwallowsThem) {
    struct Case {
        const char* what;
        void (*setup)(Button& upper);
        int wantUnder, wantOver;
    } cases[] = {
        {"image not a raycast target, no button",
         [](Button& b) {
             b.enabled = false;
             b.GetComponent<Image>()->raycastTarget = false;
         },
         1, 0},
        {"group that does not block", [](Button& b) { b.Owner().AddComponent<AlphaGroup>()->blocksRaycasts = false; },
         1, 0},
        {"invisible group still blocks", [](Button& b) { b.Owner().AddComponent<AlphaGroup>()->alpha = 0; }, 0, 1},
        {"group not interactable swallows",
         [](Button& b) { b.Owner().AddComponent<AlphaGroup>()->interactable = false; }, 0, 0},
        {"button not interactable swallows", [](Button& b) { b.interactable = false; }, 0, 0},
        {"hidden", [](Button& b) { b.Owner().SetActive(false); }, 1, 0},
        {"scaled to nothing",
         [](Button& b) {
             b.GetComponent<RectTransform>()->Edit().localScale = {0, 0, 0};
         },
         1, 0},
    };
    // Each case on a fresh copy of the upper button (the original hidden).
    upper->Owner().SetActive(false);
    for (const Case& c : cases) {
        SceneObject* copy = SceneObject::Instantiate(upper->Owner(), canvas);
        copy->SetActive(true);
        int copyClicks = 0;
        auto* b = copy->GetComponent<Button>();
        b->onClick.AddListener([&] { ++copyClicks; });
        under = 0;
        c.setup(*b);
        Tap({250, 250});
        EXPECT_EQ(under, c.wantUnder) << c.what;
        EXPECT_EQ(copyClicks, c.wantOver) << c.what;
        SceneObject::Destroy(copy);
        copy->SetActive(false);
    }
}

TEST_F(Dispatcher, RaisedLayerTakesTapsAboveAnOverlayThatBlocksTheRest) {
    // A full-screen overlay on top of both buttons.
    SceneObject* overlay = Box("Overlay", {0, 0, 900, 1600});
    overlay->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Tap({150, 150});
    Tap({350, 350});
    EXPECT_EQ(under + over, 0) << "the overlay blocks everything";

    // Raised without a tap receiver: drawn above, but taps pass it as if it were not there.
    auto* layer = lower->Owner().AddComponent<DrawingLayer>();
    layer->overrideSorting = true;
    layer->sortingOrder = 1;
    Tap({150, 150});
    EXPECT_EQ(under, 0);

    auto* receiver = lower->Owner().AddComponent<LayerRaycaster>();
    Tap({150, 150});
    Tap({350, 350});
    EXPECT_EQ(under, 1) << "the raised button";
    EXPECT_EQ(over, 0) << "the rest stays behind the overlay";
    Tap({250, 250});
    EXPECT_EQ(under, 2) << "raised above the upper button too";

    // Lowering: the receiver goes, then the layer (both at the end of the frame).
    SceneObject::Destroy(receiver);
    SceneObject::Destroy(layer);
    Step();
    Tap({150, 150});
    EXPECT_EQ(under, 2);
}

TEST_F(Dispatcher, SwitchedOffNoWidgetReceivesAnything) {
    ui.Input().SetEnabled(false);
    Tap({150, 150});
    platform.PushTap(Vec2{150, 150} * 1.2f);
    Step();
    EXPECT_EQ(under, 0);

    // A press made while off is not completed by a release after switching on.
    platform.PushEvent({PlatformEvent::Kind::POINTER_DOWN, Vec2{150, 150} * 1.2f, {}});
    Step();
    ui.Input().SetEnabled(true);
    platform.PushEvent({PlatformEvent::Kind::POINTER_UP, Vec2{150, 150} * 1.2f, {}});
    Step();
    EXPECT_EQ(under, 0);

    platform.PushTap(Vec2{150, 150} * 1.2f);
    Step();
    EXPECT_EQ(under, 1);
}

TEST_F(Dispatcher, PressAndReleaseMustMeetOnOneReceiver) {
    auto px = [](Vec2 p) { return p * 1.2f; };
    struct Case {
        const char* what;
        Vec2 down, move, up;
        int wantUnder, wantOver;
    } cases[] = {
        {"small wobble still taps", {150, 150}, {156, 154}, {156, 154}, 1, 0},
        {"released over the other button", {150, 150}, {150, 150}, {350, 350}, 0, 0},
        {"dragged away and back", {150, 150}, {150, 190}, {150, 150}, 0, 0},
    };
    for (const Case& c : cases) {
        under = over = 0;
        platform.PushEvent({PlatformEvent::Kind::POINTER_DOWN, px(c.down), {}});
        platform.PushEvent({PlatformEvent::Kind::POINTER_MOVE, px(c.move), {}});
        Step();
        platform.PushEvent({PlatformEvent::Kind::POINTER_UP, px(c.up), {}});
        Step();
        EXPECT_EQ(under, c.wantUnder) << c.what;
        EXPECT_EQ(over, c.wantOver) << c.what;
    }
}

TEST_F(Dispatcher, DragScrollsTheListUnderItInsteadOfTapping) {
    lower->Owner().SetActive(false);
    upper->Owner().SetActive(false);
    // A 400-high viewport over a column of ten 100-high rows, each a button.
    VerticalListParts list = MakeVerticalList(scene, canvas, "List", {0, 0, 600, 400});
    int rowClicks = 0;
    for (int i = 0; i < 10; ++i) MakeButton("row", {0, 0, 600, 100}, rowClicks, &list.content->Owner());
    Step();
    ASSERT_NEAR(list.content->Size().y, 1000, 1e-3);

    ui.Input().Drag({300, 300}, {0, -250}, 10);
    Step(12);
    EXPECT_EQ(rowClicks, 0) << "a drag taps nothing";
    EXPECT_GE(list.content->anchoredPosition.y, 250 - 1e-3) << "finger up: the list moves up";
    Step(120);  // coasting ends at or before the end of the list
    EXPECT_LE(list.content->anchoredPosition.y, 600 + 1e-3);
    EXPECT_FALSE(list.scroll->IsMoving());

    // Dragging far past the end stops at the end.
    ui.Input().Drag({300, 300}, {0, -2000}, 10);
    Step(130);
    EXPECT_NEAR(list.content->anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-4);

    // The wheel scrolls back up, and a tap on a row still lands.
    platform.PushEvent({PlatformEvent::Kind::WHEEL, Vec2{300, 200} * 1.2f, {0, -3}});
    Step();
    EXPECT_NEAR(list.content->anchoredPosition.y, 600 - 3 * list.scroll->scrollSensitivity, 1e-3);
    Tap({300, 100});
    EXPECT_EQ(rowClicks, 1);
}
