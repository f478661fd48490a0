// The home screen and the game screen.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/FollowTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinBalance.h"
#include "game/profile/SettingsButton.h"
#include "game/progression/EpisodeButton.h"
#include "game/progression/HomeScreen.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LevelReader.h"
#include "game/puzzle/PictureZoom.h"
#include "game/puzzle/PuzzleGrid.h"
#include "game/puzzle/SlotLook.h"
#include "game/shell/AnimateContent.h"
#include "game/shell/DespawnParticle.h"
#include "scenes/Animations.h"
#include "scenes/Config.h"
#include "scenes/Pages.h"

namespace scenes {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
namespace th = theme;

namespace {

/// A short burst of sprites that hides itself once it has played.
SceneObject* Burst(Builder& b, SceneObject* parent, std::string name, Vec2 center, std::string sprite, int count) {
    // The object is only a point to burst from, hence the 1 x 1 size. It is built inactive, so it
    // has to be activated to be seen.
    SceneObject* o = b.At(parent, std::move(name), center, {1, 1});
    auto* p = o->AddComponent<engine::ParticleBurst>();
    p->sprite = std::move(sprite);
    p->count = count;
    p->duration = 0.7f;
    p->startSize = 44;
    p->endSize = 14;
    // Runs 0.1 s longer than the burst's 0.7 s, so the object is not hidden while sprites are
    // still on their way.
    o->AddComponent<DespawnParticle>()->despawnDelay = 0.8f;
    o->SetActive(false);
    return o;
}

/// A row of four small framed pictures ("frame-0" ... "frame-3"), each `size` wide, `gap` apart,
/// starting at `origin`; returns the picture images.
std::vector<engine::Ref<engine::Image>> PictureRow(Builder& b, SceneObject* parent, Vec2 origin, float size,
                                                   float gap) {
    // The images are returned in the order of their names, so index 0 is "frame-0". With origin
    // 34, size 176 and gap 14 the cells start at 34, 224, 414 and 604.
    std::vector<engine::Ref<engine::Image>> frames;
    for (int i = 0; i < 4; ++i) {
        SceneObject* cell = b.Panel(parent, "cell-" + std::to_string(i),
                                    {origin.x + i * (size + gap), origin.y, size, size}, "UI/frame_picture");
        // Keeps the proportion between picture and frame that the large grid has, whatever size
        // the row asks for.
        const float inner = size * th::kPicture / th::kFrame;
        SceneObject* picture = b.Centered(cell, "frame-" + std::to_string(i), {inner, inner}, {0, 2});
        frames.emplace_back(b.Image(picture, ""));
    }
    return frames;
}

/// The game screen's slot template: face, letter, tap, the two animations and the reveal ring.
SceneObject* SlotTemplate(Builder& b, SceneObject* parent) {
    // Builds one slot that AnswerPanel copies. The size comes from AnswerPanel's own constants, so
    // the template and the panel that lays out the copies agree.
    SceneObject* slot = b.Node(parent, "slot", {0, 0, AnswerPanel::kSlotWidth, AnswerPanel::kPlaySlotHeight});
    b.Image(slot, "UI/slot_empty", Color::White(), true);
    auto* button = slot->AddComponent<engine::Button>();
    // A locked slot keeps its colours: its face says it is locked.
    button->disabledColor = Color::White();
    auto* ch = slot->AddComponent<AnswerChar>();
    ch->animator = anim::AddSlot(*slot);
    slot->AddComponent<SlotLook>()->letterColor = th::kTileText;
    // The letter fills the slot instead of using Label, whose rectangle has a fixed size. This way
    // it follows the slot when its size changes, and bestFit picks a size between 24 and
    // kSlotLetter.
    SceneObject* letter = b.Fill(slot, "txtChar");
    auto* t = letter->AddComponent<engine::Text>();
    t->font = th::kBold;
    t->fontSize = th::kSlotLetter;
    t->color = th::kTileText;
    t->bestFit = true;
    t->minFontSize = 24;
    t->wrap = false;
    t->raycastTarget = false;
    letter->GetComponent<engine::RectTransform>()->Edit().sizeDelta = {0, -8};
    ch->txtChar = t;
    SceneObject* ring = b.Fill(slot, "ring-reveal");
    // On a stretched rectangle sizeDelta is added to the parent's size. The ring is thus 52 wider
    // and 40 higher than the slot at whatever size the slot has.
    ring->GetComponent<engine::RectTransform>()->Edit().sizeDelta = {52, 40};
    b.Image(ring, "UI/ring_reveal");
    ring->SetActive(false);
    // The template itself stays hidden. Its holder is active, so this flag is what keeps it off
    // the screen.
    slot->SetActive(false);
    return slot;
}

}  // namespace

SceneObject* BuildCoinCounter(Builder& b, SceneObject* parent, Vec2 center) {
    SceneObject* pill = b.At(parent, "CoinBalance", center, th::kCoinPill);
    b.Image(pill, "UI/coin_pill");
    auto* counter = pill->AddComponent<CoinBalance>();
    // The coin's middle is at 2 + 76 / 2 = 40 both ways, which is the centre passed to the burst
    // below. Move the two together.
    b.Panel(pill, "coin", {2, 2, 76, 76}, "UI/coin");
    TextStyle number = styles::OnDark(th::kCoinCounter);
    counter->txtCoinBalance = b.Label(pill, "txtCoinBalance", {80, 2, 146, 70}, number, "");
    counter->coinParticle = Burst(b, pill, "coinParticle", {40, 40}, "UI/coin", 10);
    return pill;
}

// Asks Screen for no header, so s.header is null here and the page makes its own node for the gear
// and the coins, without a bar.
Page BuildHomeScreen(Builder& b, SceneObject* parent) {
    ScreenParts s = b.Screen(parent, "HomeScreen", false, "");
    auto* home = s.root->AddComponent<HomeScreen>();

    SceneObject* header = b.Node(s.body, "header", {0, 0, th::kCanvas.x, th::kHeaderHeight});
    engine::Button* settings = b.RoundButton(header, "btnSettings", {82, 66}, "UI/btn_round", "UI/icon_gear", false);
    OnClick(settings, settings->Owner().AddComponent<SettingsButton>(), &SettingsButton::OnSettingsButttonPressed);
    // Puts the pill's right edge 20 units from the body's right edge, whatever the pill's width.
    BuildCoinCounter(b, header, {th::kCanvas.x - 20 - th::kCoinPill.x / 2, 66});

    SceneObject* title = b.Panel(s.body, "titleImage", {330, 150, 240, 240}, "UI/title_emblem");
    home->titleImage = title;
    b.Label(s.body, "txtGameName", {100, 395, 700, 110}, styles::OnDark(92), "Spellframe");

    SceneObject* progress = b.Panel(s.body, "progressContent", {40, 540, 820, 440}, "UI/panel_card_tall");
    home->progressContent = progress;
    progress->SetActive(false);  // the refresh shows it, 0.2 s after the screen, with its content
    TextStyle caption{th::kBold, 40, th::kTextMuted};
    b.Localized(progress, "txtLevelCaption", {0, 26, 820, 50}, caption, "home_level");
    home->txtLevel =
        b.Label(progress, "txtLevel", {0, 70, 820, 96}, {th::kBold, th::kHomeLevelNumber, th::kTextDark}, "");
    home->pictureFrames = PictureRow(b, progress, {34, 196}, 176, 14);

    engine::Button* play = b.LabelButton(s.body, "btnPlay", {190, 1050, 520, 120}, "UI/btn_primary", "home_play",
                                         styles::ButtonLabel(), false);
    // Play calls the HomeScreen on the root, while the episodes button carries its own handler
    // component.
    OnClick(play, home, &HomeScreen::OnPlayButtonPressed);
    engine::Button* episodes = b.LabelButton(s.body, "btnEpisodes", {190, 1200, 520, 120}, "UI/btn_secondary",
                                             "home_episodes", styles::ButtonLabel());
    OnClick(episodes, episodes->Owner().AddComponent<EpisodeButton>(), &EpisodeButton::OnEpisodeButtonPressed);

    auto* pop = s.root->AddComponent<AnimateContent>();
    // progressContent is left out on purpose: it is hidden at this point and the refresh brings it
    // in on its own schedule.
    pop->gameObjects = {title, &play->Owner(), &episodes->Owner()};
    pop->totalTime = 0.4f;
    return {s.root};
}

// Builds the parts from top to bottom and joins them through GamePlay, which gets the reader, the
// level text, the answer panel, the pool and the tutorial. The picture grid goes to the reader
// instead. A new part needs its reference set here as well.
Page BuildGameScreen(Builder& b, SceneObject* parent) {
    ScreenParts s = b.Screen(parent, "GameScreen", true, "");
    auto* play = s.root->AddComponent<GamePlay>();
    auto* reader = s.root->AddComponent<LevelReader>();
    play->levelReader = reader;

    // Header: back, the level number, the coins.
    engine::Button* back = b.RoundButton(s.header, "btnBack", {82, 58}, "UI/btn_round", "UI/icon_back");
    OnClick(back, play, &GamePlay::OnBackButtonPressed);
    // The caption is right-aligned in a box ending at 200 + 250 = 450, and the number is
    // left-aligned from 466. They keep a gap of 16 however long the translated word or the number
    // is.
    TextStyle caption = styles::OnDark(42);
    caption.hAlign = engine::HAlign::RIGHT;
    b.Localized(s.header, "txtLevelCaption", {200, 0, 250, th::kHeaderHeight - 8}, caption, "game_level");
    TextStyle number = styles::OnDark(th::kLevelNumber);
    number.hAlign = engine::HAlign::LEFT;
    play->txtLevel = b.Label(s.header, "txtLevel", {466, 0, 150, th::kHeaderHeight - 8}, number, "");
    BuildCoinCounter(b, s.header, {th::kCanvas.x - 20 - th::kCoinPill.x / 2, 58});

    // The 2 x 2 picture grid; each picture grows over the grid when tapped.
    SceneObject* gridObj = b.Node(s.body, "PuzzleGrid",
                                  {(th::kCanvas.x - th::kGridSize) / 2, th::kGridTop, th::kGridSize, th::kGridSize});
    auto* grid = gridObj->AddComponent<PuzzleGrid>();
    reader->puzzleGrid = grid;
    // The distance from one cell to the next: one frame plus one gap.
    const float step = th::kFrame + th::kFrameGap;
    for (int i = 0; i < 4; ++i) {
        // Fills the grid row by row: index 1 is top right, index 2 (column 0, row 1) is bottom
        // left.
        const int col = i % 2, row = i / 2;
        SceneObject* cell =
            b.Node(gridObj, "cell-" + std::to_string(i), {col * step, row * step, th::kFrame, th::kFrame});
        // Card and picture are siblings in the cell, and the card follows the picture's transform.
        // When the picture grows and moves, its frame goes along although only the picture is
        // animated.
        SceneObject* card = b.Centered(cell, "card", {th::kFrame, th::kFrame});
        b.Image(card, "UI/frame_picture");
        SceneObject* picture = b.Centered(cell, "frame-" + std::to_string(i), {th::kPicture, th::kPicture});
        grid->pictureFrames.emplace_back(b.Image(picture, "", Color::White(), true));
        picture->AddComponent<engine::Button>();
        // The way from this cell's centre to the grid's, half a step on each axis and with y up.
        // The top left picture moves by (step / 2, -step / 2), right and down; the bottom right
        // one by (-step / 2, step / 2).
        const Vec2 toCentre{col == 0 ? step / 2 : -step / 2, row == 0 ? -step / 2 : step / 2};
        anim::AddZoom(*picture, toCentre);
        picture->AddComponent<PictureZoom>()->frameParent = cell;
        card->AddComponent<engine::FollowTransform>()->target = picture->GetComponent<engine::RectTransform>();
    }

    // The answer row: slots copied from the template, side by side in the middle.
    SceneObject* templates = b.Node(s.root, "templates", {0, 0, 1, 1});
    // The area keeps a fixed width and is handed over as widthContent, so the panel has the
    // available width apart from the row it fills with slots.
    SceneObject* answerArea = b.Node(s.body, "answerArea", {th::kMargin, 800, th::kContentWidth, 130});
    SceneObject* answerObj = b.Fill(answerArea, "AnswerPanel");
    b.Row(answerObj, AnswerPanel::kSlotGap);
    auto* answer = answerObj->AddComponent<AnswerPanel>();
    answer->answerButtonTemplate = SlotTemplate(b, templates);
    answer->widthContent = answerArea->GetComponent<engine::RectTransform>();
    play->answerPanel = answer;

    // The pool: two rows of six letter buttons.
    const float poolWidth = 6 * th::kTile + 5 * th::kTileGap;
    SceneObject* poolObj = b.Node(
        s.body, "InputPanel",
        {(th::kCanvas.x - poolWidth) / 2, th::kPoolRow1, poolWidth, th::kPoolRow2 - th::kPoolRow1 + th::kTile});
    // The vertical gap is what remains between the two row positions after one tile. If the rows
    // were 150 apart and a tile 130 high, it would be 20, which puts the second row exactly at
    // kPoolRow2.
    b.Grid(poolObj, {th::kTile, th::kTile}, {th::kTileGap, th::kPoolRow2 - th::kPoolRow1 - th::kTile}, 6);
    auto* pool = poolObj->AddComponent<InputPanel>();
    pool->textDefaultColor = th::kTileText;
    pool->textHighlightColor = th::kTileTextHighlight;
    play->inputPanel = pool;
    SceneObject* firstButton = nullptr;
    // The tiles are made at (0, 0) because the grid places them. The rectangle above has room for
    // two rows, so a kPoolSize over 12 would need a third row and more height.
    for (int i = 0; i < config::kPoolSize; ++i) {
        SceneObject* tile = b.Node(poolObj, "char-" + std::to_string(i), {0, 0, th::kTile, th::kTile});
        auto* face = b.Image(tile, "UI/tile_letter", Color::White(), true);
        auto* button = tile->AddComponent<engine::Button>();
        auto* ch = tile->AddComponent<InputChar>();
        // The id equals the tile's index in the pool's button list, as both follow this loop.
        ch->characterId = i;
        ch->spriteActive = "UI/tile_letter";
        ch->spriteInactive = "UI/tile_used";
        ch->image = face;
        ch->button = button;
        // The letter is the button's first child (the tutorial colours it).
        TextStyle letter{th::kBold, th::kTileLetter, th::kTileText};
        ch->txtChar = b.Label(tile, "txtChar", {0, 0, th::kTile, th::kTile - 14}, letter, "");
        // Has to come after the label, because the letter must remain the tile's first child.
        ch->highlightParticle = Burst(b, tile, "sparkle", {th::kTile / 2, th::kTile / 2}, "UI/star", 8);
        pool->puzzleCharaterButtons.emplace_back(ch);
        if (i == 0) firstButton = tile;
    }

    // The two hints, each with its price on a badge and its name below.
    struct Hint {
        const char* name;
        const char* glyph;
        const char* tag;
        int price;
        float x;
    };
    // The centres at 300 and 600 divide the 900 wide body into thirds. The prices come from the
    // same constants as the rest of the configuration and are written on the badge once, when the
    // page is built.
    const Hint hints[] = {
        {"btnRevealLetter", "UI/hint_reveal", "game_hint_reveal", config::kRevealLetterPrice, 300},
        {"btnRemoveLetters", "UI/hint_remove", "game_hint_remove", config::kRemoveLettersPrice, 600}};
    for (const Hint& h : hints) {
        const float d = th::kHintButton;
        engine::Button* button = b.Button(s.body, h.name, {h.x - d / 2, th::kHintRow, d, d}, "UI/btn_round_accent");
        SceneObject* o = &button->Owner();
        b.Panel(o, "icon", {18, 12, 84, 84}, h.glyph);
        SceneObject* badge = b.Panel(
            o, "badge", {(d - th::kPriceBadge.x) / 2, 94, th::kPriceBadge.x, th::kPriceBadge.y}, "UI/badge_price");
        b.Panel(badge, "coin", {10, 8, 36, 36}, "UI/coin");
        b.Label(badge, "txtPrice", {44, 2, 76, 46}, {th::kBold, 34, th::kTextDark}, std::to_string(h.price));
        // Reaches 60 beyond the button at each side, giving the hint's name more room than the
        // button's width.
        b.Localized(o, "txtHint", {-60, 152, d + 120, 44}, styles::OnDark(32), h.tag);
        // Wrapped in a std::string so that the characters are compared; == on two const char
        // pointers would compare addresses.
        if (std::string(h.name) == "btnRevealLetter") {
            OnClick(button, pool, &InputPanel::OnRevealLetterButtonPressed);
        } else {
            // Only the remove hint gets an alpha group, and only its button is handed to the pool.
            // The reveal hint is bound to its handler and not kept.
            o->AddComponent<engine::AlphaGroup>();
            pool->btnRemoveLetters = button;
            OnClick(button, pool, &InputPanel::OnRemoveExtraLetterButtonPressed);
        }
    }

    // The first-play tutorial: a veil, three instructions and the pointing hand.
    SceneObject* helpObj = b.Fill(s.body, "HelpPanel");
    // Reaches well past the body, from -600 to 1500 across and from -400 to 2600 down on a 900 x
    // 1600 canvas, because the page around the fitted body can be larger. It also takes the taps
    // that would otherwise reach the screen beneath.
    b.Image(b.Node(helpObj, "veil", {-600, -400, th::kCanvas.x + 1200, th::kCanvas.y + 1400}), "", th::kDim, true);
    auto* help = helpObj->AddComponent<Help>();
    help->firstInputChar = firstButton;
    const char* stepTags[] = {"help_step_1", "help_step_2", "help_step_3"};
    // Pointers to the three fields, so the loop can store each box in its own member.
    engine::Ref<SceneObject>* steps[] = {&help->helpContent_1, &help->helpContent_2, &help->helpContent_3};
    for (int i = 0; i < 3; ++i) {
        SceneObject* box = b.Panel(helpObj, "helpContent_" + std::to_string(i + 1), {70, 560, 760, 170},
                                   "UI/panel_inner", th::kInstructionBox);
        TextStyle style = styles::OnDark(th::kInstruction);
        style.wrap = true;
        b.Localized(box, "txt", {30, 10, 700, 150}, style, stepTags[i]);
        // The three boxes share one rectangle, so they start hidden and are meant to be shown one
        // at a time.
        box->SetActive(false);
        *steps[i] = box;
    }
    // The hand's centre lies 100 right of and 100 below the spot it points at. The height follows
    // the pool's first row, but the 105 is a plain number: if the tiles' size or gaps change, it
    // has to be adjusted by hand.
    SceneObject* hand = b.At(helpObj, "hand", {105 + 100, th::kPoolRow1 + th::kTile / 2 + 100}, th::kHand);
    b.Image(hand, "UI/hand");
    // Above the raised elements, so the finger never hides behind what it points at.
    auto* layer = hand->AddComponent<engine::DrawingLayer>();
    layer->overrideSorting = true;
    layer->sortingOrder = 2;
    auto* bob = hand->AddComponent<engine::Animator>();
    // The last key has the same scale as the first, so the 0.8 s loop restarts without a jump. The
    // hand shrinks to 92 % halfway through.
    bob->AddState("Point", engine::AnimationClip{}
                               .Scale("", {{0, {1, 1, 1}}, {0.4f, {0.92f, 0.92f, 1}}, {0.8f, {1, 1, 1}}},
                                      engine::Ease::IN_OUT_SINE)
                               .Loop());
    help->hand = hand;
    // Switched off only after the tutorial is complete; GamePlay holds the reference through which
    // it can be shown.
    helpObj->SetActive(false);
    play->helpPanel = helpObj;

    templates->SetActive(true);
    return {s.root};
}

}  // namespace scenes
