// The bench's puzzle screen as a UI scene.
#include "bench/ui/PuzzleScene.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench {

namespace fs = std::filesystem;
using namespace engine;

namespace {

// 1080 / 1.2 = 900 and 1920 / 1.2 = 1600. Layout numbers below are written in screen pixels and
// divided by this where they enter a component.
constexpr float kPx = 1.2f;  // pixels per canvas unit at 1080 x 1920
constexpr const char* kFont = "Fonts/Quicksand-Bold";

// Tries the same two extensions as FileOf in bench/sdl, so both screens fall back to colours for
// the same pictures. A lookup error counts as missing.
bool HasSprite(const std::string& contentDir, const std::string& path) {
    std::error_code ec;
    for (const char* ext : {".png", ".svg"})
        if (fs::is_regular_file(fs::path(contentDir) / (path + ext), ec)) return true;
    return false;
}

/// An object at pixel rectangle `px` of the 1080 x 1920 screen, relative to its parent's
/// top-left corner.
SceneObject* At(Scene& s, SceneObject* parent, std::string name, Rect px) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors on the parent's top-left corner make sizeDelta the plain size. Canvas y grows
    // upwards, so the pixel y is negated: {780, 50, 260, 90} becomes position 650, -41.7 and size
    // 216.7 x 75.
    rt->Edit().anchorMin = rt->Edit().anchorMax = {0, 1};
    rt->Edit().pivot = {0, 1};
    rt->Edit().anchoredPosition = {px.x / kPx, -px.y / kPx};
    rt->Edit().sizeDelta = {px.w / kPx, px.h / kPx};
    return o;
}

/// A child laid out by its parent's group, `px` pixels in size.
SceneObject* Cell(Scene& s, SceneObject* parent, std::string name, float w, float h) {
    SceneObject* o = s.CreateObject(std::move(name), parent);
    // Sets the size and leaves the position to the parent's group. In the two grids below, the
    // size passed matches the group's cellSize; change them together.
    o->AddComponent<RectTransform>()->Edit().sizeDelta = {w / kPx, h / kPx};
    return o;
}

// Sets either the sprite or the colour: a found picture keeps the component's default tint, a
// missing one shows as a `fallback` rectangle.
Image* Picture(const std::string& contentDir, SceneObject* o, const std::string& sprite, Color fallback) {
    auto* img = o->AddComponent<Image>();
    if (HasSprite(contentDir, sprite))
        img->sprite = sprite;
    else
        img->color = fallback;
    return img;
}

Text* Label(SceneObject* o, std::string text, float sizePx, Color color) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->font = kFont;
    // Font sizes are given in screen pixels too: 64 becomes 53.3 canvas units.
    t->fontSize = sizePx / kPx;
    t->color = color;
    t->wrap = false;
    // Letter labels lie over their buttons, so they are kept out of hit tests and presses go to
    // the button.
    t->raycastTarget = false;
    return t;
}

Text* ChildLabel(Scene& s, SceneObject* parent, std::string text, float sizePx, Color color) {
    SceneObject* o = s.CreateObject("txt", parent);
    // The label fills its parent, so its text is placed within the whole tile or slot.
    o->AddComponent<RectTransform>()->Stretch();
    return Label(o, std::move(text), sizePx, color);
}

}  // namespace

// Creates the canvas first because the rest hangs below it. The returned pointers refer to objects
// created in `s`, so they are of use just while that scene keeps them.
PuzzleSceneParts BuildPuzzleScene(Scene& s, const std::string& contentDir) {
    PuzzleSceneParts parts;
    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    parts.canvas = canvas;

    SceneObject* bg = s.CreateObject("background", canvas);
    bg->AddComponent<RectTransform>()->Stretch();
    Picture(contentDir, bg, "UI/background", Color::Hex(0x2B2370));

    SceneObject* header = At(s, canvas, "header", {0, 0, 1080, 180});
    Picture(contentDir, header, "UI/panel_header", Color::Hex(0x3A2F8F));
    parts.level = Label(At(s, header, "txtLevel", {340, 40, 400, 100}), "Level 12", 64, Color::White());
    SceneObject* pill = At(s, header, "CoinBalance", {780, 50, 260, 90});
    Picture(contentDir, pill, "UI/coin_pill", Color::Hex(0xF5B800));
    // Relative to the pill, not the screen: 780 + 60 and 50 + 0 give the 840, 50 that bench/sdl
    // uses for this label.
    parts.coins = Label(At(s, pill, "txtCoinBalance", {60, 0, 180, 90}), "250", 52, Color::Hex(0x3A2F8F));

    // Four pictures, two by two.
    std::vector<std::string> pictures;
    std::error_code ec;
    fs::path dir = fs::path(contentDir) / "Pictures";
    if (fs::is_directory(dir, ec)) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string ext = entry.path().extension().string();
            if (ext == ".png" || ext == ".svg") pictures.push_back("Pictures/" + entry.path().stem().string());
        }
        // Same filter and sort as bench/sdl's PuzzleScreen, so both pick the same first four
        // pictures. Keep the two in step.
        std::sort(pictures.begin(), pictures.end());
    }
    const Color squares[4] = {Color::Hex(0xE85D75), Color::Hex(0x4FB3BF), Color::Hex(0xF2C14E), Color::Hex(0x7BC67B)};
    // 900 is two cells of 440 plus one gap of 20.
    SceneObject* grid = At(s, canvas, "PuzzleGrid", {90, 240, 900, 900});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {440 / kPx, 440 / kPx};
    g->spacing = {20 / kPx, 20 / kPx};
    g->constraint = GridConstraint::FIXED_COLUMN_COUNT;
    g->constraintCount = 2;
    for (int i = 0; i < 4; ++i) {
        SceneObject* frame = Cell(s, grid, "frame-" + std::to_string(i), 440, 440);
        Picture(contentDir, frame, "UI/frame_picture", Color::White());
        frame->AddComponent<Button>();
        SceneObject* inner = s.CreateObject("picture", frame);
        auto* irt = inner->AddComponent<RectTransform>();
        irt->Stretch();
        // On a stretched rect sizeDelta is added to the parent's size, so -60 leaves 30 pixels
        // free on each side: 440 becomes 380.
        irt->Edit().sizeDelta = {-60 / kPx, -60 / kPx};
        auto* img = inner->AddComponent<Image>();
        // These names come from files just listed, so the sprite is set without the lookup Picture
        // makes.
        if (static_cast<size_t>(i) < pictures.size())
            img->sprite = pictures[static_cast<size_t>(i)];
        else
            img->color = squares[i];
    }

    // Eight answer slots in a row, three filled.
    SceneObject* answer = At(s, canvas, "AnswerPanel", {60, 1230, 8 * 122 - 10, 124});
    auto* row = answer->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10 / kPx;
    const char* word = "PIC";
    for (int i = 0; i < 8; ++i) {
        SceneObject* slot = Cell(s, answer, "btn-char-" + std::to_string(i), 112, 124);
        Picture(contentDir, slot, i < 3 ? "UI/slot_filled" : "UI/slot_empty", Color::Hex(0xC9C1F2));
        slot->AddComponent<Button>();
        // Empty slots get a label too, with no text, whereas bench/sdl's list has no element
        // there. The i < 3 test also keeps the index inside "PIC".
        ChildLabel(s, slot, i < 3 ? std::string(1, word[i]) : std::string(), 72, Color::Hex(0x1B1450));
    }

    // Twelve letter tiles, six by two.
    SceneObject* pool = At(s, canvas, "InputPanel", {75, 1440, 6 * 158 - 18, 300});
    auto* pg = pool->AddComponent<GridLayoutGroup>();
    pg->cellSize = {140 / kPx, 140 / kPx};
    pg->spacing = {18 / kPx, 20 / kPx};
    pg->constraint = GridConstraint::FIXED_COLUMN_COUNT;
    pg->constraintCount = 6;
    const char* letters = "TUREPICSWAOD";
    for (int i = 0; i < 12; ++i) {
        SceneObject* tile = Cell(s, pool, "char-" + std::to_string(i), 140, 140);
        Picture(contentDir, tile, "UI/tile_letter", Color::Hex(0xF1EEFF));
        tile->AddComponent<Button>();
        ChildLabel(s, tile, std::string(1, letters[i]), 80, Color::Hex(0x1B1450));
    }

    Label(At(s, canvas, "txtHint", {40, 1790, 1000, 80}), "Tap the letters to spell the word", 44,
          Color::Hex(0xE0DBFF));
    return parts;
}

}  // namespace bench
