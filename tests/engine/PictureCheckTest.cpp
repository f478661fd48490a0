// Picture files refused before decoding: too long on disk, or claiming too many pixels.
#include "engine/io/PictureCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// The first 33 bytes of a PNG: signature and an IHDR chunk claiming `w` x `h`.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal starts with zero bytes and would otherwise end at
    // once. It encodes 13, the size of the IHDR data: two 4-byte sides and 5 more bytes.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first: 4097 becomes 00 00 10 01.
    for (uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
    // "crc!" only fills the place of the checksum; the accepted cases show that the check does not
    // compare it.
    s += std::string("\x08\x06\0\0\0", 5) + "crc!";
    return s;
}

// The declaration and the comment come before the root element, so the size has to be looked for
// past them. The inner rect has a width and height of its own, which must not be taken for the
// picture's.
std::string Svg(const std::string& attributes) {
    return "<?xml version=\"1.0\"?>\n<!-- a picture -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect width=\"10\" height=\"10\"/></svg>";
}

}  // namespace

TEST(PictureCheck, RefusesWhatTheHeaderOrTheFileSizeGivesAway) {
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    // The edge and wide cases put the limit at 4096 for each side by itself, since 4097 x 1 is few
    // pixels and still refused. An SVG's own width and height win over its viewBox, but
    // percentages give no size, so there the box decides. In the last case the markup takes fewer
    // than 200 bytes, which keeps the file just within the limit.
    const Case cases[] = {
        {"small.png", PngHeader(36, 36), false},
        {"edge.png", PngHeader(4096, 4096), false},
        {"huge.png", PngHeader(65535, 65535), true},
        {"wide.png", PngHeader(4097, 1), true},
        {"tall.png", PngHeader(1, 20000), true},
        {"jpeg.png", "\xFF\xD8\xFF\xE0 not a png at all, and the decoder would trust its own header", true},
        {"short.png", "\x89PNG", true},
        {"emoji.svg", Svg("viewBox=\"0 0 36 36\""), false},
        {"sized.svg", Svg("width=\"900\" height=\"1600\" viewBox=\"0 0 900 1600\""), false},
        {"box.svg", Svg("viewBox=\"0 0 65535 65535\""), true},
        {"attrs.svg", Svg("width='20000' height='20000'"), true},
        {"inches.svg", Svg("width=\"50in\" height=\"1in\""), true},  // 4800 px
        {"share.svg", Svg("width=\"100%\" height=\"100%\" viewBox=\"0,0,5000,10\""), true},
        {"small-box.svg", Svg("width=\"64\" height=\"64\" viewBox=\"0 0 10000 10000\""), false},
        {"stroke.svg", Svg("stroke-width=\"99999\" viewBox=\"0 0 36 36\""), false},  // not the width
        {"big-file.svg", Svg("viewBox=\"0 0 36 36\"") + std::string(kMaxPictureFileBytes, ' '), true},
        {"bound.svg", Svg("viewBox=\"0 0 36 36\"") + std::string(kMaxPictureFileBytes - 200, ' '), false},
    };
    fs::path dir = fs::temp_directory_path() / ("spellframe-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is checked.
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        std::optional<std::string> refusal = PictureRefusal(dir / c.name);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name << ": " << refusal.value_or("accepted");
    }
    // The reason given must name the claimed size, not just say that the file was refused.
    EXPECT_NE(PictureRefusal(dir / "huge.png")->find("65535x65535"), std::string::npos);
    // A file that cannot be found counts as refused too.
    EXPECT_TRUE(PictureRefusal(dir / "missing.png"));
    fs::remove_all(dir);
}
