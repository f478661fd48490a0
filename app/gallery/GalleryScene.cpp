// The widget gallery's scene.
#include "app/gallery/GalleryScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Tween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalList.h"

using namespace engine;

namespace gallery {

namespace {

constexpr const char* kFont = "Fonts/Quicksand-Bold";
constexpr Color kInk = Color::Hex(0x2B2250);
constexpr Color kLight = Color::Hex(0xFFFFFF);

/// An object at `r` (top-left origin, y down) inside its parent, anchored at the top-left.
SceneObject* Place(Scene& s, SceneObject* parent, std::string name, Rect r) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the size itself and does
    // not change with the parent's size.
    rt->Edit().anchorMin = rt->Edit().anchorMax = {0, 1};
    rt->Edit().pivot = {0, 1};
    // The UI's y axis points up while `r` counts down from the top, hence the minus: {30, 140,
    // 840, 250} becomes position {30, -140} and size {840, 250}.
    rt->Edit().anchoredPosition = {r.x, -r.y};
    rt->Edit().sizeDelta = {r.w, r.h};
    return o;
}

/// A child that fills its parent.
SceneObject* Fill(Scene& s, SceneObject* parent, std::string name) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Text* Label(Scene& s, SceneObject* parent, std::string name, Rect r, std::string text, float size,
            Color color = kInk) {
    SceneObject* o = Place(s, parent, std::move(name), r);
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->font = kFont;
    t->fontSize = size;
    t->color = color;
    // Labels stay out of hit testing, so that text lying over a widget does not take the taps
    // meant for it.
    t->raycastTarget = false;
    return t;
}

// Unlike Label it takes no rectangle: the text covers its whole parent and follows its size, which
// suits captions on buttons, tiles and rows whose place is set by a layout. The object is named
// "txt" under each parent.
Text* ChildLabel(Scene& s, SceneObject* parent, std::string text, float size, Color color) {
    SceneObject* o = Fill(s, parent, "txt");
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->font = kFont;
    t->fontSize = size;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Sets a size but no position, because the parent's layout group places the button. Under a parent
// without one, the caller has to position it.
Button* MakeButton(Scene& s, SceneObject* parent, std::string name, std::string sprite, std::string caption) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Edit().sizeDelta = {240, 110};
    o->AddComponent<Image>()->sprite = std::move(sprite);
    auto* b = o->AddComponent<Button>();
    ChildLabel(s, o, std::move(caption), 40, kLight);
    return b;
}

// The card is only a backdrop: the section's widgets are siblings placed in canvas units, not
// children of the card. Call this before creating them, or the card is drawn over them.
void Section(Scene& s, SceneObject* parent, Rect r, std::string title) {
    SceneObject* card = Place(s, parent, "card-" + title, r);
    card->AddComponent<Image>()->sprite = "UI/panel_inner";
    card->GetComponent<Image>()->raycastTarget = false;
    // The title can be moved here because the card's name above was built from a copy. The width
    // leaves a margin of 20 on both sides.
    Label(s, card, "title", {20, 8, r.w - 40, 40}, std::move(title), 28, Color::Hex(0x6B5FA8))->hAlign = HAlign::LEFT;
}

}  // namespace

// Each reference is checked on its own, so a missing label, burst or coin does not stop the
// others. The count goes up first, so the first click shows "Clicks: 1".
void GalleryController::OnButtonClicked() {
    ++clicks;
    LogInfo(Format("gallery: button clicked {}", clicks));
    if (Text* t = counter.get()) t->SetText(Format("Clicks: {}", clicks));
    if (ParticleBurst* p = burst.get()) p->Play();
    if (Animator* a = coin.get()) a->SetTrigger("spin");
}

// Both loops give up at once when their references are empty, so BuildGallery has to assign ring,
// bar and star before this runs.
void GalleryController::OnStart() {
    FillRing();
    TurnStar();
}

void GalleryController::FillRing() {
    // Fills the ring and the bar over two seconds, again and again.
    Image* r = ring.get();
    // The references are read anew at each round, while the setter below keeps plain pointers for
    // the length of that round. If either image is gone, the loop ends here.
    Image* b = bar.get();
    if (!r || !b) return;
    Sequence s = Sequence::Create();
    s.Append(TweenValue(this, 0, 1, 2, [r, b](float v) {
        r->SetFillAmount(v);
        b->SetFillAmount(v);
    }));
    // Holds the full ring and bar for a moment before OnComplete starts the next round from 0; a
    // round takes 2.4 seconds.
    s.AppendInterval(0.4f);
    s.SetEase(Ease::IN_OUT_QUAD);
    s.OnComplete([this] { FillRing(); });
}

void GalleryController::TurnStar() {
    RectTransform* st = star.get();
    if (!st) return;
    // A full turn ends at the angle it began with, so restarting from 0 shows no jump.
    TweenValue(this, 0, -360, 3, [st](float z) {
        st->Edit().localRotation = {0, 0, z};
    }).OnComplete([this] { TurnStar(); });
}

// Siblings created later are drawn over earlier ones, so the order of the calls matters: the
// background comes first, and each section's card before its widgets. The controller is made early
// so that widgets can be handed to it as they appear.
void BuildGallery(Scene& s) {
    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Weighs width and height equally when scaling. On a 1080 x 1920 screen both ratios to the 900
    // x 1600 canvas are 1.2, so the weight only shows on other proportions.
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    SceneObject* bg = Fill(s, canvas, "background");
    bg->AddComponent<Image>()->sprite = "UI/background";

    auto* controller = s.CreateObject("Controller")->AddComponent<GalleryController>();

    Label(s, canvas, "txtTitle", {0, 30, 900, 90}, "Widget gallery", 64, kLight);
    SceneObject* starObj = Place(s, canvas, "star", {790, 40, 70, 70});
    starObj->AddComponent<Image>()->sprite = "UI/star";
    starObj->GetComponent<RectTransform>()->Edit().pivot = {0.5f, 0.5f};
    // With the pivot moved to the middle, so that the star turns about its centre, the position
    // must name the centre too: 790 + 35 = 825 and 40 + 35 = 75. Leaving Place's values would
    // shift the star by half its size.
    starObj->GetComponent<RectTransform>()->Edit().anchoredPosition = {825, -75};
    controller->star = starObj->GetComponent<RectTransform>();

    // Buttons in a row: the first counts, the second is disabled.
    Section(s, canvas, {30, 140, 840, 250}, "Buttons - horizontal layout");
    SceneObject* row = Place(s, canvas, "buttonRow", {30, 190, 840, 130});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 30;
    h->childAlignment = ChildAlignment::MIDDLE_CENTER;
    Button* count = MakeButton(s, row, "btnCount", "UI/btn_primary", "Tap me");
    count->onClick.AddBoundListener<GalleryController>(controller, [](GalleryController& c) { c.OnButtonClicked(); });
    MakeButton(s, row, "btnDisabled", "UI/btn_secondary", "Disabled")->interactable = false;
    MakeButton(s, row, "btnOther", "UI/btn_success", "Other");
    controller->counter = Label(s, canvas, "txtClicks", {30, 320, 840, 56}, "Clicks: 0", 40);
    // A point at the middle of btnCount: three buttons of 240 and two gaps of 30 take 780 of the
    // row's 840, so the first spans 60 to 300, and the row's middle is at 190 + 65 = 255. Move it
    // along when the row changes.
    SceneObject* burst = Place(s, canvas, "burst", {180, 255, 1, 1});
    auto* p = burst->AddComponent<ParticleBurst>();
    p->sprite = "UI/star";
    // The burst waits for OnButtonClicked to play it.
    p->playOnShow = false;
    controller->burst = p;

    // Letter tiles in a grid.
    Section(s, canvas, {30, 410, 840, 330}, "Letter tiles - grid layout");
    SceneObject* grid = Place(s, canvas, "letterGrid", {30, 460, 840, 270});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {110, 110};
    g->spacing = {16, 16};
    g->constraint = GridConstraint::FIXED_COLUMN_COUNT;
    // Twelve tiles in six columns make two rows: 6 * 110 + 5 * 16 = 740 wide and 2 * 110 + 16 =
    // 236 high, which fits the 840 x 270 grid.
    g->constraintCount = 6;
    g->childAlignment = ChildAlignment::MIDDLE_CENTER;
    for (int i = 0; i < 12; ++i) {
        SceneObject* tile = s.CreateObject("char-" + std::to_string(i), grid);
        tile->AddComponent<RectTransform>();
        tile->AddComponent<Image>()->sprite = "UI/tile_letter";
        tile->AddComponent<Button>();
        // Turns the index into a letter, 0 to 'A' and 11 to 'L'; this holds for up to 26 tiles.
        ChildLabel(s, tile, std::string(1, static_cast<char>('A' + i)), 56, kInk);
    }

    // Fills, an animation and a raised element over an overlay.
    Section(s, canvas, {30, 760, 840, 280}, "Fill, animator, drawing layer");
    SceneObject* ringObj = Place(s, canvas, "imgProgressCircle", {60, 810, 200, 200});
    Place(s, ringObj, "track", {0, 0, 200, 200})->AddComponent<Image>()->color = Color::Hex(0xFFFFFF, false);
    // Child 0 is the track made on the line above, the ring's first child. The fill is added after
    // it and so is drawn on top.
    ringObj->Child(0)->GetComponent<Image>()->sprite = "UI/progress_track";
    auto* ringFill = Fill(s, ringObj, "fill")->AddComponent<Image>();
    ringFill->sprite = "UI/progress_ring";
    ringFill->fillMethod = FillMethod::RADIAL_360;
    controller->ring = ringFill;

    SceneObject* barObj = Place(s, canvas, "bar", {300, 880, 260, 40});
    barObj->AddComponent<Image>()->color = Color::Hex(0xD9D3F5);
    auto* barFill = Fill(s, barObj, "fill")->AddComponent<Image>();
    barFill->color = Color::Hex(0x4CC76A);
    barFill->fillMethod = FillMethod::HORIZONTAL;
    controller->bar = barFill;

    SceneObject* coinObj = Place(s, canvas, "coin", {300, 940, 80, 80});
    coinObj->AddComponent<Image>()->sprite = "UI/coin";
    coinObj->GetComponent<RectTransform>()->Edit().pivot = {0.5f, 0.5f};
    // The same recentring as for the star: 300 + 40 = 340 and 940 + 40 = 980, so the coin pulses
    // and spins about its middle.
    coinObj->GetComponent<RectTransform>()->Edit().anchoredPosition = {340, -980};
    auto* anim = coinObj->AddComponent<Animator>();
    // The first and last keys are both scale 1, so the loop closes without a jump.
    anim->AddState("Pulse",
                   AnimationClip{}
                       .Scale("", {{0, {1, 1, 1}}, {0.5f, {1.15f, 1.15f, 1}}, {1, {1, 1, 1}}}, Ease::IN_OUT_QUAD)
                       .Loop());
    // One turn in 0.6 seconds, ending at the angle it started from, with Pulse named as the state
    // to go back to.
    anim->AddState("Spin", AnimationClip{}.Rotation("", {{0, 0}, {0.6f, 360}}, Ease::OUT_QUAD), "Pulse");
    // The trigger name must match the one OnButtonClicked sets. Going from any state lets a click
    // start the spin whatever the coin is doing.
    anim->AddAnyStateTransition("spin", "Spin");
    controller->coin = anim;

    // The drawing layer: a button raised above a dark overlay, which hides the button next to it.
    SceneObject* stage = Place(s, canvas, "stage", {600, 800, 250, 220});
    SceneObject* under = Place(s, stage, "btnUnder", {10, 20, 110, 110});
    under->AddComponent<Image>()->sprite = "UI/btn_round";
    under->AddComponent<Button>();
    SceneObject* raised = Place(s, stage, "btnRaised", {130, 20, 110, 110});
    raised->AddComponent<Image>()->sprite = "UI/btn_round_accent";
    raised->AddComponent<Button>();
    // Created after both buttons and as large as the stage, so by sibling order it would cover
    // both. Only the sorting order of 1 below lifts btnRaised above it.
    SceneObject* overlay = Place(s, stage, "overlay", {0, 0, 250, 220});
    overlay->AddComponent<Image>()->color = {0.05f, 0.03f, 0.12f, 0.7f};
    auto* layer = raised->AddComponent<DrawingLayer>();
    layer->overrideSorting = true;
    layer->sortingOrder = 1;
    raised->AddComponent<LayerRaycaster>();
    Label(s, stage, "caption", {0, 150, 250, 60}, "raised", 30, kLight);

    // A scrolled list, and text that wraps and shrinks to fit.
    Section(s, canvas, {30, 1060, 840, 500}, "Scroll view, alpha group, text");
    VerticalListParts list = MakeVerticalList(s, canvas, "list", {50, 1110, 420, 430});
    list.layout->spacing = 8;
    list.layout->padding = {0, 0, 8, 8};
    for (int i = 1; i <= 20; ++i) {
        // Rows go under the list's content object, not under the list itself. Twenty rows of 70
        // with gaps of 8 come to 1552, well over the 430 visible, so there is something to scroll.
        SceneObject* rowObj = s.CreateObject("row-" + std::to_string(i), &list.content->Owner());
        rowObj->AddComponent<RectTransform>()->Edit().sizeDelta = {0, 70};
        rowObj->AddComponent<Image>()->sprite = "UI/panel_card";
        ChildLabel(s, rowObj, "Row " + std::to_string(i), 34, kInk);
    }
    SceneObject* faded = Place(s, canvas, "faded", {500, 1110, 350, 120});
    // Set on the parent so that it fades the picture and its caption together.
    faded->AddComponent<AlphaGroup>()->alpha = 0.45f;
    faded->AddComponent<Image>()->sprite = "UI/btn_primary";
    ChildLabel(s, faded, "alpha 0.45", 40, kLight);
    Text* para = Label(s, canvas, "txtWrapped", {500, 1250, 350, 290},
                       "Text wraps inside its rectangle and, with best fit, shrinks until the whole "
                       "paragraph fits. Drag the list to scroll it; tap the first button.",
                       44);
    // The text starts from size 44 and may shrink to fit the 350 x 290 box, but not below the
    // minimum set next.
    para->bestFit = true;
    para->minFontSize = 16;
    para->hAlign = HAlign::LEFT;
    para->vAlign = VAlign::TOP;
}

}  // namespace gallery
