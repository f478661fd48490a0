// What a picture file claims before it is decoded: its size on disk and the pixel size in its
// header. A decoder trusts both, so a tiny file that claims a huge image, or a vector file too
// long to rasterize in a frame, is refused here and the picture shows empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The pack's largest picture is about 21 KB; a vector file this long already takes tens of
/// milliseconds to rasterize, and the time grows faster than its length.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 256 * 1024;
/// Neither side of a picture may claim more pixels than this.
inline constexpr int kMaxPictureSide = 4096;

/// Why the picture in `file` (.png or .svg) must not be decoded, or nothing when it may. Reads
/// the file's size, then only the PNG header or the SVG root element's width, height and viewBox.
std::optional<std::string> PictureRefusal(const std::filesystem::path& file);

}  // namespace engine
