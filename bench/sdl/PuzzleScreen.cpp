/*
 * Builds the puzzle screen as a flat list of elements in 1080 x 1920 coordinates, ordered back to
 * front so that a program drawing it in sequence gets the right overlaps. PuzzleScreen does the
 * layout and appends through two helpers, one for pictures and one for text. A picture whose file
 * is not found becomes a coloured rectangle in the same place, so the list has 41 elements
 * whatever the content directory holds. LabelFont builds its path separately, without checking
 * that the file exists.
 */
#include "bench/sdl/PuzzleScreen.h"

#include <algorithm>
#include <filesystem>

namespace bench {

namespace fs = std::filesystem;

namespace {

/// The file of a resource path, or "" when the pack lacks it.
std::string FileOf(const std::string& contentDir, const std::string& path) {
    // PNG is tried first, so it wins when both exist. The error_code overload makes a failed
    // lookup count as "not there" instead of throwing.
    for (const char* ext : {".png", ".svg"}) {
        fs::path f = fs::path(contentDir) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return "";
}

// Appends one element either way. A found picture gets white, which leaves its colours untinted;
// `fallback` is used just for the rectangle.
void Image(std::vector<Element>& out, const std::string& contentDir, const std::string& sprite, engine::Rect r,
           engine::Color fallback) {
    Element e;
    e.rect = r;
    e.file = FileOf(contentDir, sprite);
    if (e.file.empty()) {
        e.kind = Element::Kind::RECT;
        e.color = fallback;
    } else {
        e.kind = Element::Kind::IMAGE;
        e.sprite = sprite;
        e.color = engine::Color::White();
    }
    out.push_back(std::move(e));
}

void Label(std::vector<Element>& out, const std::string& text, engine::Rect r, float size, engine::Color color) {
    Element e;
    e.kind = Element::Kind::TEXT;
    e.rect = r;
    e.text = text;
    e.fontSize = size;
    e.color = color;
    out.push_back(std::move(e));
}

}  // namespace

std::string LabelFont(const std::string& contentDir) {
    return (fs::path(contentDir) / "Fonts/Quicksand-Bold.ttf").string();
}

std::vector<Element> PuzzleScreen(const std::string& contentDir) {
    using engine::Color;
    std::vector<Element> out;
    Image(out, contentDir, "UI/background", {0, 0, kScreenW, kScreenH}, Color::Hex(0x2B2370));
    Image(out, contentDir, "UI/panel_header", {0, 0, kScreenW, 180}, Color::Hex(0x3A2F8F));
    Label(out, "Level 12", {340, 40, 400, 100}, 64, Color::White());
    Image(out, contentDir, "UI/coin_pill", {780, 50, 260, 90}, Color::Hex(0xF5B800));
    Label(out, "250", {840, 50, 180, 90}, 52, Color::Hex(0x3A2F8F));

    // Four pictures in a square of two by two.
    std::vector<std::string> pictures;
    std::error_code ec;
    fs::path dir = fs::path(contentDir) / "Pictures";
    if (fs::is_directory(dir, ec)) {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string ext = entry.path().extension().string();
            // The extension is dropped because FileOf finds it again. A stem present as both .png
            // and .svg is listed twice and resolves to the PNG both times.
            if (ext == ".png" || ext == ".svg") pictures.push_back("Pictures/" + entry.path().stem().string());
        }
        // Directory order is unspecified; sorting makes the same four pictures come first on each
        // run.
        std::sort(pictures.begin(), pictures.end());
    }
    const Color squares[4] = {Color::Hex(0xE85D75), Color::Hex(0x4FB3BF), Color::Hex(0xF2C14E), Color::Hex(0x7BC67B)};
    for (int i = 0; i < 4; ++i) {
        // Column is i % 2, row is i / 2, and the step of 460 is a 440 frame plus a 20 gap: i = 3
        // lands at 550, 700.
        engine::Rect frame{90.f + static_cast<float>(i % 2) * 460, 240.f + static_cast<float>(i / 2) * 460, 440, 440};
        Image(out, contentDir, "UI/frame_picture", frame, Color::White());
        engine::Rect inner{frame.x + 30, frame.y + 30, frame.w - 60, frame.h - 60};
        if (static_cast<size_t>(i) < pictures.size()) {
            Image(out, contentDir, pictures[static_cast<size_t>(i)], inner, squares[i]);
        } else {
            // Fewer than four pictures: `kind` keeps its default, RECT, so this draws as a plain
            // square.
            Element e;
            e.rect = inner;
            e.color = squares[i];
            out.push_back(std::move(e));
        }
    }

    // Eight answer slots, three filled.
    const char* answer = "PIC";
    for (int i = 0; i < 8; ++i) {
        engine::Rect r{60.f + static_cast<float>(i) * 122, 1230, 112, 124};
        Image(out, contentDir, i < 3 ? "UI/slot_filled" : "UI/slot_empty", r, Color::Hex(0xC9C1F2));
        if (i < 3) Label(out, std::string(1, answer[i]), r, 72, Color::Hex(0x1B1450));
    }

    // Twelve letter tiles in two rows.
    const char* letters = "TUREPICSWAOD";
    for (int i = 0; i < 12; ++i) {
        // Six to a row: i = 7 is column 1, row 1, at 233, 1600.
        engine::Rect r{75.f + static_cast<float>(i % 6) * 158, 1440.f + static_cast<float>(i / 6) * 160, 140, 140};
        Image(out, contentDir, "UI/tile_letter", r, Color::Hex(0xF1EEFF));
        Label(out, std::string(1, letters[i]), r, 80, Color::Hex(0x1B1450));
    }
    Label(out, "Tap the letters to spell the word", {40, 1790, 1000, 80}, 44, Color::Hex(0xE0DBFF));
    return out;
}

}  // namespace bench
