// The game's one look: palette, fonts, text sizes and the sizes of the shared pieces, all on the
// 900 x 1600 reference canvas (origin top-left, y down, as the scene builder works).
#pragma once

#include "engine/core/Math.h"

namespace scenes::theme {

using engine::Color;

// ---- palette ----
inline constexpr Color kBgTop = Color::Hex(0x5A4FCF);
inline constexpr Color kBgBottom = Color::Hex(0x4A9FE8);
inline constexpr Color kHeader = Color::Hex(0x4338B5);
inline constexpr Color kPanel = Color::Hex(0xFFFFFF);
inline constexpr Color kPanelEdge = Color::Hex(0xDCD6FA);
inline constexpr Color kPanelInner = Color::Hex(0xF1EEFF);
/// Full-screen veil behind a popup.
inline constexpr Color kDim = Color::Hex(0x0E0A308C, true);
// Equal to kTextDark but a constant of its own: recolouring the body text leaves the tiles as they
// are, and the other way round.
inline constexpr Color kTileText = Color::Hex(0x3B2F6B);
inline constexpr Color kTileTextHighlight = Color::Hex(0xFF8A3D);
// Shares its value with kError, though a change to one does not reach the other.
inline constexpr Color kSlotWrong = Color::Hex(0xF0506E);
inline constexpr Color kAccent = Color::Hex(0xFF8A3D);
inline constexpr Color kSecondary = Color::Hex(0x7A6FF0);
inline constexpr Color kCoinGold = Color::Hex(0xFFC531);
inline constexpr Color kSuccess = Color::Hex(0x4CC76A);
inline constexpr Color kError = Color::Hex(0xF0506E);
inline constexpr Color kTextDark = Color::Hex(0x3B2F6B);
inline constexpr Color kTextLight = Color::Hex(0xFFFFFF);
inline constexpr Color kTextMuted = Color::Hex(0x8A82B8);
/// The tutorial's instruction boxes.
inline constexpr Color kInstructionBox = Color::Hex(0x1B1450B3, true);
// With `true` the number ends in an alpha byte: 0x40 is 64 of 255, about a quarter opaque.
inline constexpr Color kShadow = Color::Hex(0x1B145040, true);

// ---- fonts ----
inline constexpr const char* kBold = "Fonts/Quicksand-Bold";
inline constexpr const char* kMedium = "Fonts/Quicksand-Medium";

// ---- text sizes ----
inline constexpr float kScreenTitle = 54;
inline constexpr float kPopupTitle = 46;
inline constexpr float kTileLetter = 64;
inline constexpr float kSlotLetter = 56;
// With kShrink at 0.7, a long label may go down to 50 * 0.7 = 35.
inline constexpr float kPrimaryLabel = 50;
inline constexpr float kSmallLabel = 42;
inline constexpr float kBody = 38;
inline constexpr float kLevelNumber = 48;
inline constexpr float kHomeLevelNumber = 72;
inline constexpr float kCoinCounter = 44;
inline constexpr float kEntryName = 48;
inline constexpr float kTileName = 40;
inline constexpr float kInstruction = 40;
inline constexpr float kSmallPrint = 28;
/// Texts may shrink to this share of their size rather than overflow (German runs long).
inline constexpr float kShrink = 0.7f;

// ---- sizes ----
inline constexpr engine::Vec2 kCanvas{900, 1600};
inline constexpr float kMargin = 40;
// The canvas less both margins, 900 - 2 * 40, written out as a number: it does not follow kMargin.
inline constexpr float kContentWidth = 820;
inline constexpr float kHeaderHeight = 120;
inline constexpr float kRoundButton = 104;
inline constexpr engine::Vec2 kCoinPill{240, 80};
inline constexpr engine::Vec2 kPrimaryButton{520, 120};
// The word-language popup derives its grid cells from this width: 300 + 10.
inline constexpr engine::Vec2 kSmallButton{300, 96};
// Leaves 70 units of the canvas free on either side.
inline constexpr engine::Vec2 kPopupPanel{760, 820};
inline constexpr engine::Vec2 kTitlePlate{600, 110};
inline constexpr engine::Vec2 kInsetLine{660, 120};
inline constexpr float kTile = 124;
// Six tiles in a row take 6 * 124 + 5 * 14 = 814 and fit the content width of 820; a seventh would
// not.
inline constexpr float kTileGap = 14;
inline constexpr float kPoolRow1 = 990;
// One tile and one gap below the first row: 990 + 124 + 14. Changing any of those means changing
// this too.
inline constexpr float kPoolRow2 = 1128;
inline constexpr float kGridTop = 150;
// Two frames and the gap between them: 2 * 300 + 20.
inline constexpr float kGridSize = 620;
inline constexpr float kFrame = 300;
inline constexpr float kFrameGap = 20;
// Centred in its frame, a picture has (300 - 236) / 2 = 32 units around it.
inline constexpr float kPicture = 236;
// The second pool row ends at 1128 + 124 = 1252, which leaves 38 units before this one.
inline constexpr float kHintRow = 1290;
inline constexpr float kHintButton = 120;
inline constexpr engine::Vec2 kPriceBadge{130, 56};
inline constexpr float kSign = 96;
inline constexpr float kProgressCircle = 280;
inline constexpr engine::Vec2 kHand{170, 190};
inline constexpr float kEpisodeRow = 200;
// A row with its gap takes 220 units here, against 155 + 20 = 175 for a level row.
inline constexpr float kEpisodeRowGap = 20;
inline constexpr float kLevelRow = 155;
inline constexpr float kLevelRowGap = 20;

}  // namespace scenes::theme
