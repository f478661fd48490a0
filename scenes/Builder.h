// The scene builder's small vocabulary: panel, text, image, button, row, grid, scroll list and
// popup frame, all placed in reference-canvas units (top-left origin, y down) inside their parent.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "scenes/Theme.h"

namespace engine {
class Scene;
class SceneObject;
class Image;
class Text;
class RectTransform;
class AlphaGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class ScrollView;
class Animator;
}  // namespace engine

namespace scenes {

struct TextStyle {
    const char* font = theme::kBold;
    float size = 40;
    engine::Color color = theme::kTextDark;
    engine::HAlign hAlign = engine::HAlign::CENTER;
    engine::VAlign vAlign = engine::VAlign::MIDDLE;
    bool wrap = false;
    /// Shrinks to 70 % rather than overflow its box.
    bool shrink = true;
};

/// Common text styles of the theme.
namespace styles {
TextStyle ScreenTitle();
TextStyle PopupTitle();
TextStyle ButtonLabel();
TextStyle SmallButtonLabel();
TextStyle Body();
TextStyle SmallPrint();
TextStyle OnDark(float size);
}  // namespace styles

/// What a popup frame is made of: the root that carries the screen name, the veil, the panel
/// that grows in, and the title.
struct PopupParts {
    engine::SceneObject* root = nullptr;
    engine::AlphaGroup* group = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::Text* title = nullptr;
    /// The round close button at the panel's top-right corner (none when not asked for).
    engine::Button* close = nullptr;
};

/// A full-screen page: its root (the screen's name), the fitted 900 x 1600 body and the header.
struct ScreenParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* header = nullptr;
};

/// A scrolled column: the scroll view's object, its clipping viewport and the growing content.
struct ScrollParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* viewport = nullptr;
    engine::SceneObject* content = nullptr;
    engine::ScrollView* scroll = nullptr;
};

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}

    engine::Scene& GetScene() const { return scene_; }

    /// An object without a rectangle (managers, templates' holders).
    engine::SceneObject* Plain(engine::SceneObject* parent, std::string name);
    /// An object occupying `r` of its parent (top-left origin, y down), pivot at its centre so
    /// that it scales and turns about its middle.
    engine::SceneObject* Node(engine::SceneObject* parent, std::string name, engine::Rect r);
    /// An object of `size` centred on `center` of its parent (top-left origin).
    engine::SceneObject* At(engine::SceneObject* parent, std::string name, engine::Vec2 center, engine::Vec2 size);
    /// An object of `size` anchored at its parent's centre, `offset` from it (y up, as anchored
    /// positions read).
    engine::SceneObject* Centered(engine::SceneObject* parent, std::string name, engine::Vec2 size,
                                  engine::Vec2 offset = {});
    /// An object that fills its parent.
    engine::SceneObject* Fill(engine::SceneObject* parent, std::string name);

    /// Puts an image on `o`; it takes no taps unless asked.
    engine::Image* Image(engine::SceneObject* o, std::string sprite, engine::Color color = engine::Color::White(),
                         bool takesTaps = false);
    /// Node + image.
    engine::SceneObject* Panel(engine::SceneObject* parent, std::string name, engine::Rect r, std::string sprite,
                               engine::Color color = engine::Color::White());
    /// A text in `r`.
    engine::Text* Label(engine::SceneObject* parent, std::string name, engine::Rect r, const TextStyle& style,
                        std::string text);
    /// A text held on a string-table tag (English shows until the table's text arrives).
    engine::Text* Localized(engine::SceneObject* parent, std::string name, engine::Rect r, const TextStyle& style,
                            std::string tag);
    /// Makes an existing text follow a tag.
    static void Localize(engine::Text* text, std::string tag);

    /// A pressable sprite: image, button, the "Press" animation and the click sound.
    engine::Button* Button(engine::SceneObject* parent, std::string name, engine::Rect r, std::string sprite,
                           bool clickSound = true);
    /// A button with a localized label filling it.
    engine::Button* LabelButton(engine::SceneObject* parent, std::string name, engine::Rect r, std::string sprite,
                                std::string tag, const TextStyle& style, bool clickSound = true);
    /// A round icon button (104 x 104) centred on `center`, with a white glyph.
    engine::Button* RoundButton(engine::SceneObject* parent, std::string name, engine::Vec2 center,
                                std::string sprite, std::string glyph, bool clickSound = true);

    /// Lays the object's children in a row, centred, at their own sizes.
    engine::HorizontalLayoutGroup* Row(engine::SceneObject* o, float spacing);
    /// Lays them in a column from the top, taking the column's width.
    engine::VerticalLayoutGroup* Column(engine::SceneObject* o, float spacing);
    /// Lays them in cells of one size, `columns` to a row, centred.
    engine::GridLayoutGroup* Grid(engine::SceneObject* o, engine::Vec2 cell, engine::Vec2 spacing, int columns);
    /// A vertically scrolled column at `r`; the content is named `contentName` and grows with
    /// its rows (`spacing` apart).
    ScrollParts ScrollList(engine::SceneObject* parent, std::string name, engine::Rect r, std::string contentName,
                           float spacing);

    /// A full-screen page under `parent` named `name`: its own background, a 900 x 1600 body
    /// fitted into the safe area from the top, the "Close" fade, and a header bar when
    /// `titleTag` is given (empty: no title text).
    ScreenParts Screen(engine::SceneObject* parent, std::string name, bool header, std::string titleTag);
    /// A popup under `parent` named `name`: veil, panel of `size` centred and fitted, its
    /// grow-in and close animations, a title plate with `titleTag`, and a close button.
    /// `closeClick`: the close button plays the click itself (off when its handler does).
    PopupParts Popup(engine::SceneObject* parent, std::string name, engine::Vec2 size, std::string titleTag,
                     bool closeButton, std::string panelSprite = "UI/panel_popup", bool closeClick = true);

private:
    engine::Scene& scene_;
};

/// Binds a button's tap to a component's method (the binding is copied with templates).
template <class T>
void OnClick(engine::Button* button, T* target, void (T::*method)()) {
    button->onClick.AddBoundListener<T>(target, [method](T& t) { (t.*method)(); });
}

}  // namespace scenes
