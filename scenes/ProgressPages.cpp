// The episode screen, the level screen and the level complete screen.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/FitToParent.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/localization/FormattedText.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/progression/EpisodeContent.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/LevelComplete.h"
#include "game/progression/LevelContent.h"
#include "game/progression/LevelScreen.h"
#include "game/shell/ButtonAnimation.h"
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

/// Four small framed pictures named "frame-0" ... "frame-3"; returns their images.
std::vector<engine::Ref<engine::Image>> MiniPictures(Builder& b, SceneObject* parent, Vec2 origin, float size,
                                                     float gap) {
    // Filled in index order, so element i is the picture named "frame-i". The rows' components
    // keep this vector and can address the pictures by position.
    std::vector<engine::Ref<engine::Image>> frames;
    for (int i = 0; i < 4; ++i) {
        SceneObject* cell = b.Panel(parent, "cell-" + std::to_string(i),
                                    {origin.x + i * (size + gap), origin.y, size, size}, "UI/frame_picture");
        // The picture takes 80% of its frame, so the border stays visible around it: a frame of
        // 104 holds a picture of 83.2.
        const float inner = size * 0.8f;
        frames.emplace_back(b.Image(b.Centered(cell, "frame-" + std::to_string(i), {inner, inner}, {0, 2}), ""));
    }
    return frames;
}

/// A list row that is one big button: card face, group opacity (locked rows fade), press.
SceneObject* RowButton(Builder& b, SceneObject* parent, std::string name, Vec2 size, std::string sprite) {
    // No click handler is attached here. The function returns the object instead of the button
    // because the callers go on to add their row component and children to it.
    engine::Button* button = b.Button(parent, std::move(name), {0, 0, size.x, size.y}, std::move(sprite));
    button->Owner().AddComponent<engine::AlphaGroup>();
    return &button->Owner();
}

/// The sign on the right of a row (check, arrow) and the lock in the same place.
void Signs(Builder& b, SceneObject* row, float width, float height, std::string signSprite,
           engine::Ref<SceneObject>& sign, engine::Ref<SceneObject>& lock) {
    // Sign and lock get the same rectangle, 26 units from the right edge and 3 above the middle of
    // the given height. They would cover each other, so the lock starts hidden and the sign
    // visible. Both are handed back through the reference parameters, straight into the row
    // component's fields.
    const float d = th::kSign;
    Rect r{width - d - 26, (height - d) / 2 - 3, d, d};
    sign = b.Panel(row, "imgSign", r, std::move(signSprite));
    lock = b.Panel(row, "imgLock", r, "UI/lock");
    lock->SetActive(false);
}

// Builds a single row that serves as a pattern for the episode list. Its component already holds
// references to the name label, pictures, sign and lock, so a row made from it needs no lookup by
// name.
SceneObject* EpisodeEntryTemplate(Builder& b, SceneObject* parent) {
    const Vec2 size{th::kContentWidth, th::kEpisodeRow};
    SceneObject* row = RowButton(b, parent, "episode", size, "UI/panel_card");
    auto* entry = row->AddComponent<EpisodeContent>();
    TextStyle name{th::kBold, th::kEntryName, th::kTextDark};
    name.hAlign = engine::HAlign::LEFT;
    entry->txtEpisodeName = b.Label(row, "txtEpisodeName", {32, 14, 620, 62}, name, "");
    entry->pictureFrames = MiniPictures(b, row, {30, 80}, 104, 12);
    // The height passed is 8 less than the row's, which raises the sign by a further 4 units.
    // Together with the 3 inside Signs it sits 7 above the row's true middle.
    Signs(b, row, size.x, size.y - 8, "UI/arrow_current", entry->imgSign, entry->imgLock);
    // The pattern itself must not appear as an entry, so it is left inactive.
    row->SetActive(false);
    return row;
}

}  // namespace

// Creates no episode rows, only the empty list and the row pattern, and hands both to
// EpisodeScreen. The level screen differs: its rows are all built in advance.
Page BuildEpisodeScreen(Builder& b, SceneObject* parent) {
    ScreenParts s = b.Screen(parent, "EpisodeScreen", true, "episodes_title");
    auto* screen = s.root->AddComponent<EpisodeScreen>();
    engine::Button* close =
        b.RoundButton(s.header, "btnClose", {th::kCanvas.x - 82, 58}, "UI/btn_round_danger", "UI/icon_close");
    OnClick(close, screen, &EpisodeScreen::OnCloseButtonPressed);

    ScrollParts list = b.ScrollList(s.body, "episodePanel", {th::kMargin, 150, th::kContentWidth, 1330},
                                    "episodeScroll", th::kEpisodeRowGap);
    // The list content starts hidden while the loading label below starts visible. The component
    // receives both, so it can swap them.
    list.content->SetActive(false);
    // The pattern lives under the screen's root and not in list.content, so it never takes up a
    // place among the real rows.
    SceneObject* templates = b.Node(s.root, "templates", {0, 0, th::kContentWidth, th::kEpisodeRow});
    screen->episodeContentTemplate = EpisodeEntryTemplate(b, templates);
    screen->episodeScroll = list.content;
    screen->episodePanel = list.root;
    screen->txtLoading =
        &b.Localized(s.body, "txtLoading", {0, 700, th::kCanvas.x, 90}, styles::OnDark(52), "episodes_loading")
             ->Owner();
    screen->imgCheckMark = "UI/check";
    screen->imgRightArrow = "UI/arrow_current";
    screen->rowHeight = config::kEpisodeRowHeight;
    return {s.root};
}

// Builds one row for each level up front, numbered from 1 to levelsPerEpisode inclusive. A count
// of zero or less gives an empty list.
Page BuildLevelScreen(Builder& b, SceneObject* parent, int levelsPerEpisode) {
    ScreenParts s = b.Screen(parent, "LevelScreen", true, "levels_title");
    auto* screen = s.root->AddComponent<LevelScreen>();
    engine::Button* close =
        b.RoundButton(s.header, "btnClose", {th::kCanvas.x - 82, 58}, "UI/btn_round_danger", "UI/icon_close");
    OnClick(close, screen, &LevelScreen::OnCloseButtonPressed);

    ScrollParts list = b.ScrollList(s.body, "levelContentRoot", {th::kMargin, 150, th::kContentWidth, 1330},
                                    "levelContentScroll", th::kLevelRowGap);
    const Vec2 size{th::kContentWidth, th::kLevelRow};
    for (int k = 1; k <= levelsPerEpisode; ++k) {
        SceneObject* row = RowButton(b, list.content, "Level-" + std::to_string(k), size, "UI/panel_card_level");
        auto* tile = row->AddComponent<LevelContent>();
        // The number starts at 1, while allLevels is filled from index 0, so the tile for level k
        // is found at allLevels[k - 1].
        tile->levelNumber = k;
        // The fourth picture ends at 24 + 3 * (112 + 10) + 112 = 502, just short of the label at
        // 512. Larger pictures or gaps would run into the level name.
        tile->pictureFrames = MiniPictures(b, row, {24, 18}, 112, 10);
        TextStyle label{th::kBold, th::kTileName, th::kTextDark};
        tile->txtLevel = b.Label(row, "txtLevel", {512, 10, 170, 126}, label, "");
        Signs(b, row, size.x, size.y - 6, "UI/check", tile->imgSign, tile->imgLock);
        screen->allLevels.emplace_back(tile);
    }
    screen->levelContentRoot = list.root;
    screen->levelContentScroll = list.content;
    screen->rowHeight = config::kLevelRowHeight;
    // Here the whole list is hidden, frame included, whereas the episode screen hides only the
    // scrolled content.
    list.root->SetActive(false);
    return {s.root};
}

// Unlike the two list screens, this page is a bare object filling its parent, without the header
// and body that b.Screen supplies. LevelComplete on the root receives the parts it has to drive:
// header, word panel, content, ring, percentage and caption.
Page BuildLevelComplete(Builder& b, SceneObject* parent) {
    SceneObject* root = b.Fill(parent, "LevelComplete");
    root->AddComponent<engine::AlphaGroup>();
    anim::AddClose(*root, "");
    auto* complete = root->AddComponent<LevelComplete>();
    SceneObject* body = b.At(root, "body", {th::kCanvas.x / 2, th::kCanvas.y / 2}, th::kCanvas);
    auto* brt = body->GetComponent<engine::RectTransform>();
    // These edits replace the centred placement from b.At. Anchor and pivot are both at the top
    // middle with no offset, so the body hangs from the top edge and that edge stays put when the
    // body is scaled.
    brt->Edit().anchorMin = brt->Edit().anchorMax = {0.5f, 1};
    brt->Edit().pivot = {0.5f, 1};
    brt->Edit().anchoredPosition = {0, 0};
    body->AddComponent<engine::FitToParent>();
    // The veil leaves the game screen's header (level and coins) in sight: the coins count up there.
    b.Image(b.Node(body, "veil", {-600, th::kHeaderHeight, th::kCanvas.x + 1200, th::kCanvas.y + 1400}), "", th::kDim,
            true);

    SceneObject* header = b.Panel(body, "header", {150, 176, 600, 110}, "UI/panel_title");
    b.Localized(header, "txtHeader", {30, 4, 540, 86}, styles::PopupTitle(), "complete_header");
    // The two stars mirror each other: the left one begins 56 before the plate and the right one
    // ends at 560 + 96 = 656, which is 56 past its width of 600.
    b.Panel(header, "starLeft", {-56, -4, 96, 96}, "UI/star");
    b.Panel(header, "starRight", {560, -4, 96, 96}, "UI/star");
    anim::AddEnter(*header);
    complete->header = header;

    // The card and the word row show from the start (the word lands at 0.1 s); the rest of the
    // body comes at 0.3 s.
    SceneObject* card = b.Panel(body, "card", {70, 330, th::kPopupPanel.x, th::kPopupPanel.y}, "UI/panel_popup");
    // Makes the card itself catch touches, so a tap on it does not go through to what lies behind.
    card->GetComponent<engine::Image>()->raycastTarget = true;
    // The word area is a child of the card and not of levelcompleteContent, because that object is
    // switched off at the start and would take the word with it.
    SceneObject* wordArea = b.Node(card, "wordArea", {30, 110, 700, 110});
    SceneObject* wordObj = b.Fill(wordArea, "AnswerPanel");
    b.Row(wordObj, AnswerPanel::kSlotGap);
    auto* word = wordObj->AddComponent<AnswerPanel>();
    // Pattern for one letter of the word. It hangs from the root, outside the row object, so the
    // row layout does not count it as a letter, and it is deactivated below once complete.
    SceneObject* slot = b.Node(root, "wordSlot", {0, 0, AnswerPanel::kSlotWidth, AnswerPanel::kWordSlotHeight});
    b.Image(slot, "UI/slot_filled");
    auto* ch = slot->AddComponent<AnswerChar>();
    ch->animator = anim::AddSlot(*slot);
    TextStyle letter{th::kBold, th::kSlotLetter, th::kTileText};
    ch->txtChar =
        b.Label(slot, "txtChar", {0, 0, AnswerPanel::kSlotWidth, AnswerPanel::kWordSlotHeight - 8}, letter, "");
    ch->txtChar->Owner().GetComponent<engine::RectTransform>()->Stretch();
    // With stretched anchors sizeDelta is the difference from the parent's size, so -8 means eight
    // units shorter than the slot, whatever height the slot has.
    ch->txtChar->Owner().GetComponent<engine::RectTransform>()->Edit().sizeDelta = {0, -8};
    slot->SetActive(false);
    word->answerButtonTemplate = slot;
    word->widthContent = wordArea->GetComponent<engine::RectTransform>();
    complete->answerPanel = word;

    SceneObject* content = b.Fill(card, "levelcompleteContent");
    b.Localized(content, "txtMessage", {40, 36, 680, 60}, styles::Body(), "complete_message");

    const float d = th::kProgressCircle;
    SceneObject* circle = b.Node(content, "progress", {(th::kPopupPanel.x - d) / 2, 240, d, d});
    b.Image(b.Fill(circle, "track"), "UI/progress_track");
    SceneObject* ring = b.Fill(circle, "imgProgressCircle");
    auto* fill = b.Image(ring, "UI/progress_ring");
    fill->fillMethod = engine::FillMethod::RADIAL_360;
    // The ring and the percentage are turned off through their own enabled flag, not by hiding
    // their objects. The track under the ring stays visible as soon as the content is shown, and
    // the component can enable the other two through its pointers.
    fill->enabled = false;
    complete->imgProgressCircle = fill;
    auto* percent = b.Label(circle, "txtLevelProgress", {30, 30, d - 60, d - 60}, {th::kBold, 60, th::kTextDark}, "");
    percent->enabled = false;
    complete->txtLevelProgress = percent;
    // The tag is taken from LevelComplete so that the caption built here and the class share one
    // definition.
    complete->txtProgressCaption = b.Localized(content, "txtProgressCaption", {40, 530, 680, 50},
                                               {th::kBold, 34, th::kTextMuted}, LevelComplete::kProgressTag);

    SceneObject* reward = b.Panel(content, "reward", {150, 610, 460, 100}, "UI/panel_inner");
    b.Panel(reward, "coin", {30, 12, 76, 76}, "UI/coin");
    engine::Text* rewardText = b.Label(reward, "txtReward", {116, 6, 320, 86}, {th::kBold, 46, th::kTextDark}, "");
    auto* format = rewardText->Owner().AddComponent<FormattedText>();
    format->txtTag = "complete_reward";
    // The reward is a class constant, so no manager has to exist when the text is filled in.
    format->replacers = [] {
        return std::vector<SpecialTagReplacer>{{"#coins#", std::to_string(LevelComplete::kCoinReward)}};
    };
    // Switched off last, as one group: message, progress circle, caption and reward all appear
    // together when the component activates it.
    content->SetActive(false);
    complete->levelcompleteContent = content;

    engine::Button* next = b.LabelButton(body, "btnContinue", {190, 1210, 520, 120}, "UI/btn_success",
                                         "complete_continue", styles::ButtonLabel());
    OnClick(next, complete, &LevelComplete::OnContinueButtonPressed);
    return {root};
}

}  // namespace scenes
