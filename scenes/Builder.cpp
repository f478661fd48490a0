// The scene builder's vocabulary.
#include "engine/ui/FitToParent.h"
#include "scenes/Builder.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpanPageWidth.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedText.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/ButtonAnimation.h"
#include "scenes/Animations.h"

namespace scenes {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
namespace th = theme;

namespace styles {

// Each style function returns a new value by aggregate initialization. The fields it leaves out
// keep the defaults of TextStyle: centred both ways, no wrapping, shrinking allowed. Callers may
// change their copy, as BuildGameScreen does with hAlign.
TextStyle ScreenTitle() { return {th::kBold, th::kScreenTitle, th::kTextLight}; }
TextStyle PopupTitle() { return {th::kBold, th::kPopupTitle, th::kTextLight}; }
TextStyle ButtonLabel() { return {th::kBold, th::kPrimaryLabel, th::kTextLight}; }
TextStyle SmallButtonLabel() { return {th::kBold, th::kSmallLabel, th::kTextLight}; }
TextStyle Body() {
    TextStyle s{th::kMedium, th::kBody, th::kTextDark};
    s.wrap = true;
    return s;
}
TextStyle SmallPrint() {
    TextStyle s{th::kMedium, th::kSmallPrint, th::kTextMuted};
    s.wrap = true;
    return s;
}
TextStyle OnDark(float size) { return {th::kBold, size, th::kTextLight}; }

}  // namespace styles

SceneObject* Builder::Plain(SceneObject* parent, std::string name) {
    return scene_.CreateObject(std::move(name), parent);
}

// Turns a top-left, y-down rectangle into anchored form. Both anchors sit at the parent's top-left
// corner, (0, 1) with y up, so the vertical offset is negated. {330, 150, 240, 240} becomes
// anchoredPosition (450, -270) with sizeDelta (240, 240).
SceneObject* Builder::Node(SceneObject* parent, std::string name, Rect r) {
    SceneObject* o = scene_.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->Edit().anchorMin = rt->Edit().anchorMax = {0, 1};
    // With the pivot in the middle, anchoredPosition names the centre of the rectangle. That is
    // why half the size is added on the next line.
    rt->Edit().pivot = {0.5f, 0.5f};
    rt->Edit().anchoredPosition = {r.x + r.w / 2, -(r.y + r.h / 2)};
    rt->Edit().sizeDelta = {r.w, r.h};
    return o;
}

// Goes from centre to corner only so that Node can go back again. The resulting anchoredPosition
// is simply (center.x, -center.y).
SceneObject* Builder::At(SceneObject* parent, std::string name, Vec2 center, Vec2 size) {
    return Node(parent, std::move(name), {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y});
}

// Does not go through Node. Its offset is stored as given, without the y flip, so an offset of {0,
// 2} moves the object up by 2, while a larger y in Node or At moves it down.
SceneObject* Builder::Centered(SceneObject* parent, std::string name, Vec2 size, Vec2 offset) {
    SceneObject* o = scene_.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->Edit().anchorMin = rt->Edit().anchorMax = rt->Edit().pivot = {0.5f, 0.5f};
    rt->Edit().anchoredPosition = offset;
    rt->Edit().sizeDelta = size;
    return o;
}

SceneObject* Builder::Fill(SceneObject* parent, std::string name) {
    SceneObject* o = scene_.CreateObject(std::move(name), parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

// Inside Builder the plain names Image and Button mean these methods, so the component types need
// their engine:: prefix. Taps are off unless asked for, so that an icon laid over a button does
// not take the button's taps.
engine::Image* Builder::Image(SceneObject* o, std::string sprite, Color color, bool takesTaps) {
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = takesTaps;
    return img;
}

// The image made here takes no taps. Button and Popup fetch it afterwards and switch raycastTarget
// on.
SceneObject* Builder::Panel(SceneObject* parent, std::string name, Rect r, std::string sprite, Color color) {
    SceneObject* o = Node(parent, std::move(name), r);
    Image(o, std::move(sprite), color);
    return o;
}

// Copies the style field by field, so a later change to the caller's style does not reach this
// text. The smallest size follows from the style's own: at the 70 % named in Builder.h, a 40 unit
// text may go down to 28.
engine::Text* Builder::Label(SceneObject* parent, std::string name, Rect r, const TextStyle& style,
                             std::string text) {
    SceneObject* o = Node(parent, std::move(name), r);
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->font = style.font;
    t->fontSize = style.size;
    t->color = style.color;
    t->hAlign = style.hAlign;
    t->vAlign = style.vAlign;
    t->wrap = style.wrap;
    t->bestFit = style.shrink;
    t->minFontSize = style.size * th::kShrink;
    // Lets a tap on a caption go to the button face beneath it.
    t->raycastTarget = false;
    return t;
}

engine::Text* Builder::Localized(SceneObject* parent, std::string name, Rect r, const TextStyle& style,
                                 std::string tag) {
    engine::Text* t = Label(parent, std::move(name), r, style, "");
    Localize(t, std::move(tag));
    return t;
}

// Adds a new LocalizedText on each call without looking for an earlier one, so call it once per
// text. The tag is assigned after AddComponent has returned and is not there yet while the
// component is being added.
void Builder::Localize(engine::Text* text, std::string tag) {
    text->Owner().AddComponent<LocalizedText>()->txtTag = std::move(tag);
}

// clickSound decides about more than the sound. ButtonAnimation is what triggers "Press", so with
// false the button still owns the animator but nothing set up here starts the squeeze.
engine::Button* Builder::Button(SceneObject* parent, std::string name, Rect r, std::string sprite, bool clickSound) {
    SceneObject* o = Panel(parent, std::move(name), r, std::move(sprite));
    o->GetComponent<engine::Image>()->raycastTarget = true;
    auto* b = o->AddComponent<engine::Button>();
    anim::AddPress(*o);
    if (clickSound) o->AddComponent<ButtonAnimation>();
    return b;
}

// The label box is inset by 24 at each side, 4 at the top and 16 at the bottom. A 520 x 120 button
// gets a 472 x 100 label, so `r` must be wider than 48 and higher than 20.
engine::Button* Builder::LabelButton(SceneObject* parent, std::string name, Rect r, std::string sprite,
                                     std::string tag, const TextStyle& style, bool clickSound) {
    engine::Button* b = Button(parent, std::move(name), r, std::move(sprite), clickSound);
    // The label sits on the face, above the lower edge the sprites draw.
    Localized(&b->Owner(), "txt", {24, 4, r.w - 48, r.h - 20}, style, std::move(tag));
    return b;
}

engine::Button* Builder::RoundButton(SceneObject* parent, std::string name, Vec2 center, std::string sprite,
                                     std::string glyph, bool clickSound) {
    const float d = th::kRoundButton;
    engine::Button* b =
        Button(parent, std::move(name), {center.x - d / 2, center.y - d / 2, d, d}, std::move(sprite), clickSound);
    // The icon takes 64 % of the diameter, with 18 % free at each side, 14 % above and 22 % below,
    // so it sits a little above the middle.
    SceneObject* g = Node(&b->Owner(), "icon", {d * 0.18f, d * 0.14f, d * 0.64f, d * 0.64f});
    Image(g, std::move(glyph));
    return b;
}

engine::HorizontalLayoutGroup* Builder::Row(SceneObject* o, float spacing) {
    auto* h = o->AddComponent<engine::HorizontalLayoutGroup>();
    h->spacing = spacing;
    h->childAlignment = engine::ChildAlignment::MIDDLE_CENTER;
    return h;
}

engine::VerticalLayoutGroup* Builder::Column(SceneObject* o, float spacing) {
    auto* v = o->AddComponent<engine::VerticalLayoutGroup>();
    v->spacing = spacing;
    v->childAlignment = engine::ChildAlignment::UPPER_CENTER;
    v->childControlWidth = true;
    v->childForceExpandWidth = true;
    return v;
}

// Only the columns are fixed, and the number of rows follows from the children: twelve children in
// six columns make two rows.
engine::GridLayoutGroup* Builder::Grid(SceneObject* o, Vec2 cell, Vec2 spacing, int columns) {
    auto* g = o->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = cell;
    g->spacing = spacing;
    g->constraint = engine::GridConstraint::FIXED_COLUMN_COUNT;
    g->constraintCount = columns;
    g->childAlignment = engine::ChildAlignment::MIDDLE_CENTER;
    return g;
}

// Nests root, viewport and content: the viewport clips, the content holds the rows, and the scroll
// view on the root is given both.
ScrollParts Builder::ScrollList(SceneObject* parent, std::string name, Rect r, std::string contentName,
                                float spacing) {
    ScrollParts p;
    p.root = Node(parent, std::move(name), r);
    p.viewport = Fill(p.root, "Viewport");
    p.viewport->AddComponent<engine::RectMask>();
    // A clear face, so that drags between the rows still reach the list.
    Image(p.viewport, "", Color::Clear(), true);
    p.content = scene_.CreateObject(std::move(contentName), p.viewport);
    auto* crt = p.content->AddComponent<engine::RectTransform>();
    // The content hangs from the viewport's top edge and spans its width. With the pivot on that
    // edge too, added rows make it grow downwards while its top stays in place.
    crt->Edit().anchorMin = {0, 1};
    crt->Edit().anchorMax = {1, 1};
    crt->Edit().pivot = {0.5f, 1};
    crt->Edit().sizeDelta = {0, 0};
    Column(p.content, spacing);
    // The height starts at zero and is taken from what the column prefers, so nobody has to set it
    // when rows come or go.
    p.content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    p.scroll = p.root->AddComponent<engine::ScrollView>();
    p.scroll->viewport = p.viewport->GetComponent<engine::RectTransform>();
    p.scroll->content = crt;
    return p;
}

// `header` alone decides whether there is a bar. Without it s.header stays null and titleTag is
// ignored; with it, an empty titleTag gives a bar without a title.
ScreenParts Builder::Screen(SceneObject* parent, std::string name, bool header, std::string titleTag) {
    ScreenParts s;
    s.root = Fill(parent, std::move(name));
    s.root->AddComponent<engine::AlphaGroup>();
    anim::AddClose(*s.root, "");
    // The page's own background takes the taps that no widget takes, so nothing beneath reacts.
    Image(Fill(s.root, "background"), "UI/background", Color::White(), true);
    s.body = At(s.root, "body", {th::kCanvas.x / 2, th::kCanvas.y / 2}, th::kCanvas);
    auto* brt = s.body->GetComponent<engine::RectTransform>();
    // Replaces the top-left anchoring that At has just set: the body now hangs from the middle of
    // the page's top edge.
    brt->Edit().anchorMin = brt->Edit().anchorMax = {0.5f, 1};
    brt->Edit().pivot = {0.5f, 1};
    brt->Edit().anchoredPosition = {0, 0};
    s.body->AddComponent<engine::FitToParent>();
    if (header) {
        s.header = Node(s.body, "header", {0, 0, th::kCanvas.x, th::kHeaderHeight});
        SceneObject* bar = Panel(s.header, "bar", {0, 0, th::kCanvas.x, th::kHeaderHeight}, "UI/panel_header");
        // Only the bar is tied to the page's width. Buttons and texts are children of s.header, so
        // their coordinates stay those of the body.
        bar->AddComponent<engine::SpanPageWidth>()->page = s.root->GetComponent<engine::RectTransform>();
        if (!titleTag.empty())
            Localized(s.header, "txtTitle", {150, 0, 600, th::kHeaderHeight - 6}, styles::ScreenTitle(), titleTag);
    }
    return s;
}

PopupParts Builder::Popup(SceneObject* parent, std::string name, Vec2 size, std::string titleTag, bool closeButton,
                          std::string panelSprite, bool closeClick) {
    PopupParts p;
    p.root = Fill(parent, std::move(name));
    p.group = p.root->AddComponent<engine::AlphaGroup>();
    // The veil covers the screens beneath and keeps their buttons from being tapped.
    Image(Fill(p.root, "veil"), "", th::kDim, true);
    // The frame is 60 higher than the panel, and the panel starts 60 down in it. The title plate
    // rises 40 above the panel, so it begins at 20 and is fitted along with it. The position given
    // here is replaced just below.
    SceneObject* fit = At(p.root, "frame", {0, 0}, {size.x, size.y + 60});
    auto* frt = fit->GetComponent<engine::RectTransform>();
    frt->Edit().anchorMin = frt->Edit().anchorMax = {0.5f, 0.5f};
    frt->Edit().anchoredPosition = {0, 0};
    fit->AddComponent<engine::FitToParent>()->designSize = {size.x, size.y + 60};
    fit->GetComponent<engine::FitToParent>()->alignTop = false;
    p.panel = Panel(fit, "panel", {0, 60, size.x, size.y}, std::move(panelSprite));
    p.panel->GetComponent<engine::Image>()->raycastTarget = true;
    if (!titleTag.empty()) {
        const Vec2 plate = th::kTitlePlate;
        SceneObject* t =
            Panel(p.panel, "titlePlate", {(size.x - plate.x) / 2, -40, plate.x, plate.y}, "UI/panel_title");
        p.title = Localized(t, "txtTitle", {30, 4, plate.x - 60, plate.y - 24}, styles::PopupTitle(), titleTag);
    }
    if (closeButton)
        p.close =
            RoundButton(p.panel, "btnClose", {size.x - 30, 30}, "UI/btn_round_danger", "UI/icon_close", closeClick);

    auto* animate = p.root->AddComponent<AnimatePopup>();
    animate->canvas = p.group;
    animate->popup = p.panel->GetComponent<engine::RectTransform>();
    // Only the popup that closes itself (the word language) takes its name off the stack.
    animate->popOnClose = false;
    // The path is made of the names given above to the frame and the panel, seen from the root.
    // Renaming either object means changing it here too.
    anim::AddClose(*p.root, "frame/panel");
    return p;
}

}  // namespace scenes
