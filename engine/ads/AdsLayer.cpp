// The simulators' layer and its test adverts, built from plain widgets.
#include "engine/ads/AdsLayer.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::ads {

namespace {

// Builds the simulators' advert widgets in code and finds them again by name, so no pointer to
// them is kept here. Each accessor looks for a live child of that name and builds it only when
// there is none, so repeated calls give the same object. Panels start hidden, and showing them is
// left to the caller. The helpers at the top lay out labels, buttons and full-screen panels in the
// canvas's 900 by 1600 reference units. While the UI dispatcher is off, TapsWhileInputOff
// hit-tests the layer's buttons itself and clicks them.
constexpr Color kBackdrop{0.06f, 0.06f, 0.09f, 0.94f};
constexpr Color kBannerColor{0.16f, 0.16f, 0.2f, 1};
constexpr Color kMarkColor{1, 0.84f, 0.1f, 1};
constexpr Color kButtonColor{0.95f, 0.95f, 0.95f, 1};
constexpr Color kButtonText{0.1f, 0.1f, 0.12f, 1};

// Adds the RectTransform and sets its whole layout in one go. Where anchorMin and anchorMax differ
// on an axis, the size is added to the stretched extent, so {0, 0} to {1, 1} with size {0, 0}
// fills the parent exactly.
RectTransform* Place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* r = o.AddComponent<RectTransform>();
    r->Edit().anchorMin = anchorMin;
    r->Edit().anchorMax = anchorMax;
    r->Edit().pivot = pivot;
    r->Edit().anchoredPosition = position;
    r->Edit().sizeDelta = size;
    return r;
}

SceneObject& Child(SceneObject& parent, const char* name) { return *parent.GetScene().CreateObject(name, &parent); }

// Position and box are measured from the parent's centre. The text takes no raycasts, so a label
// never catches a tap meant for a widget under it.
Text* Label(SceneObject& parent, const char* name, std::string text, float size, Color color, Vec2 position,
            Vec2 box) {
    SceneObject& o = Child(parent, name);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto* t = o.AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The anchor serves as both minimum and maximum, so the button keeps its fixed size whatever the
// screen. The caption is a child stretched over the whole button and takes no raycasts, which
// leaves the button's own image to receive the tap.
Button* MakeButton(SceneObject& parent, const char* name, std::string caption, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    SceneObject& o = Child(parent, name);
    Place(o, anchor, anchor, {0.5f, 0.5f}, position, size);
    auto* image = o.AddComponent<Image>();
    image->color = kButtonColor;
    auto* button = o.AddComponent<Button>();
    SceneObject& text = Child(o, "txtCaption");
    auto* r = Place(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    (void)r;
    auto* t = text.AddComponent<Text>();
    t->text = std::move(caption);
    t->fontSize = 40;
    t->color = kButtonText;
    t->raycastTarget = false;
    return button;
}

/// A full-screen panel that keeps every tap from the game beneath, marked as a test advert.
SceneObject& FullScreenPanel(SceneObject& root, const char* name, const char* kind) {
    SceneObject& panel = Child(root, name);
    panel.SetActive(false);
    Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.AddComponent<Image>()->color = kBackdrop;
    Label(panel, "txtTestAd", "TEST AD", 96, kMarkColor, {0, 260}, {800, 140});
    Label(panel, "txtKind", kind, 48, Color::White(), {0, 120}, {800, 80});
    // Anchored to the top right corner: a centre 90 units in and a size of 120 leave a margin of
    // 30 units on both sides.
    MakeButton(panel, AdsLayer::kCloseButton, "X", {1, 1}, {-90, -90}, {120, 120});
    return panel;
}

// Looks at direct children only. A child already marked as destroyed is skipped, so a layer part
// that is on its way out is replaced by a new one instead of being handed back.
SceneObject* Existing(SceneObject& root, const char* name) {
    for (auto& c : root.Children())
        if (c->Name() == name && !c->IsDestroyed()) return c.get();
    return nullptr;
}

}  // namespace

SceneObject& AdsLayer::Root(Scene& scene) {
    SceneObject& persistent = scene.PersistentRoot();
    if (SceneObject* found = Existing(persistent, kLayerName)) return *found;
    SceneObject& root = *scene.CreateObject(kLayerName, &persistent);
    root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortOrder = kSortOrder;
    auto* scaler = root.AddComponent<CanvasScaler>();
    // Every size in this file counts in these units, which is why the 800 and 820 unit wide labels
    // fit across the layer.
    scaler->referenceResolution = {900, 1600};
    scaler->matchWidthOrHeight = 0;
    return root;
}

SceneObject& AdsLayer::Banner(Scene& scene) {
    SceneObject& root = Root(scene);
    if (SceneObject* found = Existing(root, kBanner)) return *found;
    SceneObject& banner = Child(root, kBanner);
    banner.SetActive(false);
    // Stretched across the bottom edge, with the pivot on that edge so that the strip grows
    // upwards. Its height is zero until LayoutBanner sets it.
    Place(banner, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    auto* image = banner.AddComponent<Image>();
    // Clear until an advert has loaded, so a strip that is shown early draws nothing.
    image->color = Color::Clear();
    SceneObject& label = Child(banner, "txtTestAd");
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* t = label.AddComponent<Text>();
    t->text = "TEST AD · banner";
    t->fontSize = 36;
    t->color = kMarkColor;
    t->raycastTarget = false;
    label.SetActive(false);
    return banner;
}

// Changes only the size and the look; whether the strip is active stays as it was. Both colour and
// label follow `filled`, so a later call with false empties the strip again.
void AdsLayer::LayoutBanner(Scene& scene, float heightPixels, bool filled) {
    SceneObject& banner = Banner(scene);
    auto* canvas = Root(scene).GetComponent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    // Written as a negation so that it catches NaN as well as zero and negative factors, any of
    // which would spoil the division below.
    if (!(scale > 0)) scale = 1;
    // Pixels become canvas units here: 150 pixels at a scale factor of 1.2 give a height of 125
    // units.
    if (auto* r = banner.GetComponent<RectTransform>()) r->SetSizeDelta({0, heightPixels / scale});
    if (auto* image = banner.GetComponent<Image>()) image->SetColor(filled ? kBannerColor : Color::Clear());
    if (SceneObject* label = banner.Find("txtTestAd")) label->SetActive(filled);
}

SceneObject& AdsLayer::Interstitial(Scene& scene) {
    SceneObject& root = Root(scene);
    if (SceneObject* found = Existing(root, kInterstitial)) return *found;
    return FullScreenPanel(root, kInterstitial, "Interstitial");
}

SceneObject& AdsLayer::Rewarded(Scene& scene) {
    SceneObject& root = Root(scene);
    if (SceneObject* found = Existing(root, kRewarded)) return *found;
    SceneObject& panel = FullScreenPanel(root, kRewarded, "Rewarded video");
    // RewardedCountdown finds this line by its name, so the two strings must stay the same. It is
    // empty until the simulator writes the first countdown text.
    Label(panel, "txtCountdown", "", 56, Color::White(), {0, -60}, {800, 90});
    return panel;
}

// Goes through Rewarded, so asking for the countdown builds the hidden panel if it does not exist
// yet.
Text* AdsLayer::RewardedCountdown(Scene& scene) {
    SceneObject* o = Rewarded(scene).Find("txtCountdown");
    return o ? o->GetComponent<Text>() : nullptr;
}

SceneObject& AdsLayer::ConsentForm(Scene& scene) {
    SceneObject& root = Root(scene);
    if (SceneObject* found = Existing(root, kConsentForm)) return *found;
    SceneObject& form = Child(root, kConsentForm);
    form.SetActive(false);
    Place(form, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    form.AddComponent<Image>()->color = kBackdrop;
    Label(form, "txtTestAd", "TEST CONSENT FORM", 64, kMarkColor, {0, 300}, {820, 100});
    Label(form, "txtMessage",
          "This game shows adverts. May its advertising partners use data from this device to "
          "choose the adverts you see?",
          40, Color::White(), {0, 110}, {760, 260});
    // The two buttons are 120 units tall with centres 160 apart, which leaves 40 units between
    // them.
    MakeButton(form, kConsentButton, "Consent", {0.5f, 0.5f}, {0, -120}, {560, 120});
    MakeButton(form, kDoNotConsentButton, "Do not consent", {0.5f, 0.5f}, {0, -280}, {560, 120});
    return form;
}

Button* AdsLayer::FindButton(SceneObject& panel, const char* name) {
    SceneObject* o = panel.FindDescendant(name);
    return o ? o->GetComponent<Button>() : nullptr;
}

// Keeps the pressed button between calls, since press and release may arrive in different frames.
// Once the dispatcher is on again the press is forgotten, so a release seen here later cannot
// complete it.
void AdsLayer::TapsWhileInputOff::Handle(Scene& scene, std::span<const PlatformEvent> events) {
    UISystem* ui = UISystem::Current();
    if (!ui || ui->Input().IsEnabled()) {
        pressed_.Reset();
        return;  // the dispatcher delivers the taps itself
    }
    // Looks the layer up without Root, which would create it: handling input must not build the
    // layer.
    SceneObject* root = Existing(scene.PersistentRoot(), kLayerName);
    if (!root || !root->ActiveInHierarchy()) return;
    auto* canvas = root->GetComponent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    // Finds the topmost enabled button under a screen point, or null.
    auto buttonAt = [&](Vec2 screen) -> Button* {
        Button* hit = nullptr;
        root->Visit(false, [&](SceneObject* o) {
            auto* b = o->GetComponent<Button>();
            auto* r = o->GetComponent<RectTransform>();
            if (b && r && b->enabled) {
                auto corners = r->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
                // Corners are in canvas units and the event in pixels, hence the scaling. The box
                // starts at the top-left corner and y grows downwards: corner heights of 100 (top)
                // and 220 (bottom) at scale 1.2 give y 120 and height 144.
                Rect box{corners[1].x * scale, corners[1].y * scale, (corners[2].x - corners[1].x) * scale,
                         (corners[0].y - corners[1].y) * scale};
                if (box.Contains(screen)) hit = b;  // the last in tree order is drawn on top
            }
            return false;
        });
        return hit;
    };
    for (const PlatformEvent& e : events) {
        if (e.kind == PlatformEvent::Kind::POINTER_DOWN) {
            // A press beside the buttons stores null, so sliding onto a button before letting go
            // does not click it.
            pressed_ = buttonAt(e.position);
        } else if (e.kind == PlatformEvent::Kind::POINTER_UP) {
            Button* b = buttonAt(e.position);
            // The null test matters: a release on empty space after a press on empty space would
            // otherwise compare equal.
            if (b && b == pressed_.get()) b->OnPointerClick();
            pressed_.Reset();
        }
    }
}

}  // namespace engine::ads
