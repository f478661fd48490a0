// The hint popups, the get-more-coins popup, the message popup, the quit popup and the rate prompt.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CurrencyManager.h"
#include "game/coins/GetMoreCoins.h"
#include "game/localization/FormattedText.h"
#include "game/puzzle/RemoveLetters.h"
#include "game/puzzle/RevealLetter.h"
#include "game/sessions/RatePopup.h"
#include "game/shell/CommonPopup.h"
#include "game/shell/QuitGame.h"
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

// Every popup in this file is built at this size, and the helpers centre buttons, icons and plates
// against its x. A popup built with another width could not reuse them without its contents
// sitting off centre.
const Vec2 kPanel = th::kPopupPanel;

/// A primary pill centred across the panel at `y`.
engine::Button* WidePill(Builder& b, SceneObject* panel, std::string name, float y, std::string sprite,
                         std::string tag) {
    // The x below is half of the width left over, so the pill stays centred if either size
    // changes: a 760 wide panel and a 500 wide pill would give x = 130.
    const Vec2 size = th::kPrimaryButton;
    return b.LabelButton(panel, std::move(name), {(kPanel.x - size.x) / 2, y, size.x, size.y}, std::move(sprite),
                         std::move(tag), styles::ButtonLabel());
}

/// Two small pills side by side at `y` (yes on the left).
std::pair<engine::Button*, engine::Button*> YesNo(Builder& b, SceneObject* panel, float y, std::string yesTag,
                                                  std::string noTag) {
    const Vec2 size = th::kSmallButton;
    const float gap = 40;
    // The two pills and the gap are centred as one block. With a 760 wide panel and 300 wide
    // pills, x would be (760 - 600 - 40) / 2 = 60 and the second pill would start at 60 + 300 + 40
    // = 400.
    const float x = (kPanel.x - 2 * size.x - gap) / 2;
    engine::Button* yes = b.LabelButton(panel, "btnYes", {x, y, size.x, size.y}, "UI/btn_small", std::move(yesTag),
                                        styles::SmallButtonLabel());
    engine::Button* no = b.LabelButton(panel, "btnNo", {x + size.x + gap, y, size.x, size.y}, "UI/btn_small",
                                       std::move(noTag), styles::SmallButtonLabel());
    // Both members have the same type, so the order is the only thing telling them apart. Callers
    // unpack the pair as [yes, no]; swapping it would still compile and would cross their
    // handlers.
    return {yes, no};
}

/// The hint popups share one layout: the hint's picture, the question, the price and "Buy".
struct HintPopup {
    // Kept whole because the callers still need the root, to put their own component on, and the
    // close button, to wire to that component.
    PopupParts parts;
    engine::Text* price = nullptr;
    engine::Button* yes = nullptr;
};

// Builds only the visible part. The component and the click handlers are left to the callers,
// since each hint has its own class and the handlers are bound to that class's methods.
HintPopup MakeHintPopup(Builder& b, SceneObject* parent, std::string name, std::string titleTag,
                        std::string messageTag, std::string glyph, int price) {
    HintPopup h;
    h.parts = b.Popup(parent, std::move(name), kPanel, std::move(titleTag), true);
    SceneObject* panel = h.parts.panel;
    b.Panel(panel, "icon", {(kPanel.x - 150) / 2, 96, 150, 150}, std::move(glyph));
    b.Localized(panel, "txtMessage", {60, 262, 640, 130}, styles::Body(), std::move(messageTag));
    // The coin and the number are children of this line, so their positions count from its corner
    // and not from the panel's. The coin ends at 216 + 80 = 296 and the number starts at 312. Left
    // alignment keeps that gap of 16 the same for a price of any length.
    SceneObject* line = b.Panel(panel, "priceLine", {50, 410, th::kInsetLine.x, th::kInsetLine.y}, "UI/panel_inner");
    b.Panel(line, "coin", {216, 20, 80, 80}, "UI/coin");
    TextStyle number{th::kBold, 60, th::kTextDark};
    number.hAlign = engine::HAlign::LEFT;
    h.price = b.Label(line, "price", {312, 8, 220, 104}, number, std::to_string(price));
    h.yes = WidePill(b, panel, "btnYes", 590, "UI/btn_primary", "hint_buy");
    return h;
}

/// A popup title plate whose text the game writes itself (not held on a tag).
engine::Text* PlainTitle(Builder& b, SceneObject* panel) {
    const Vec2 plate = th::kTitlePlate;
    // The negative y lifts the plate 40 units over the panel's top edge. The label is 60 narrower
    // than the plate and starts at 30, which leaves an equal margin on both sides.
    SceneObject* t =
        b.Panel(panel, "titlePlate", {(kPanel.x - plate.x) / 2, -40, plate.x, plate.y}, "UI/panel_title");
    return b.Label(t, "txtTitle", {30, 4, plate.x - 60, plate.y - 24}, styles::PopupTitle(), "");
}

}  // namespace

// The price travels as a number from config into the label's first text. What the component then
// receives is the label itself, so popup->price is a text object and not an amount.
Page BuildRevealLetterPopup(Builder& b, SceneObject* parent) {
    HintPopup h = MakeHintPopup(b, parent, "RevealCharacterPopup", "reveal_title", "reveal_message", "UI/hint_reveal",
                                config::kRevealLetterPrice);
    // The component sits on the popup's root, and both handlers are bound to this one instance. It
    // has to exist before the OnClick calls that take its pointer.
    auto* popup = h.parts.root->AddComponent<RevealLetter>();
    popup->price = h.price;
    OnClick(h.yes, popup, &RevealLetter::OnYesButtonPressed);
    OnClick(h.parts.close, popup, &RevealLetter::OnCloseButtonPressed);
    return {h.parts.root};
}

// Takes the same path as the reveal popup, with its own tags, picture, price and component class.
// A change to the shared layout belongs in MakeHintPopup, while a change to the wiring has to be
// made in both builders.
Page BuildRemoveLettersPopup(Builder& b, SceneObject* parent) {
    HintPopup h = MakeHintPopup(b, parent, "RemoveLettersPopup", "remove_title", "remove_message", "UI/hint_remove",
                                config::kRemoveLettersPrice);
    auto* popup = h.parts.root->AddComponent<RemoveLetters>();
    popup->price = h.price;
    OnClick(h.yes, popup, &RemoveLetters::OnYesButtonPressed);
    OnClick(h.parts.close, popup, &RemoveLetters::OnCloseButtonPressed);
    return {h.parts.root};
}

Page BuildGetMoreCoins(Builder& b, SceneObject* parent) {
    PopupParts p = b.Popup(parent, "GetMoreCoins", kPanel, "coins_title", true);
    auto* coins = p.root->AddComponent<GetMoreCoins>();
    OnClick(p.close, coins, &GetMoreCoins::OnCloseButtonPressed);
    SceneObject* panel = p.panel;
    b.Panel(panel, "icon", {(kPanel.x - 150) / 2, 96, 150, 150}, "UI/coin");
    // The label is created without wording of its own. FormattedText writes it on show, and
    // because it looks for the Text on its own object, it must be added to the label's owner and
    // not to the popup's root.
    engine::Text* message = b.Label(panel, "txtMessage", {60, 262, 640, 130}, styles::Body(), "");
    auto* format = message->Owner().AddComponent<FormattedText>();
    format->txtTag = "coins_message";
    // This runs on each refresh of the text, not while the popup is being built, so the amount is
    // read fresh every time. If no CurrencyManager exists at that moment, the config value is
    // used. A reward of 25 would replace #coins# with "25".
    format->replacers = [] {
        CurrencyManager* wallet = CurrencyManager::Instance();
        int reward = wallet ? wallet->watchVideoRewardCoins : config::kVideoRewardCoins;
        return std::vector<SpecialTagReplacer>{{"#coins#", std::to_string(reward)}};
    };

    // The video button has two faces that fill the same area: btnContent with the offer and
    // spinWheel with the loading sign. They overlap completely, so only one of them should be
    // active at a time.
    RewardedButtonParts video;
    const Vec2 size = th::kPrimaryButton;
    engine::Button* button =
        b.Button(panel, "btnVideo", {(kPanel.x - size.x) / 2, 430, size.x, size.y}, "UI/btn_success");
    video.btnVideo = &button->Owner();
    video.btnContent = b.Fill(video.btnVideo, "btnContent");
    b.Panel(video.btnContent, "icon", {40, 18, 76, 76}, "UI/icon_video");
    b.Localized(video.btnContent, "txtWatch", {124, 4, 372, 100}, styles::ButtonLabel(), "video_watch");
    // The badge hangs over the button's corner on purpose: it starts 110 before the right edge and
    // is 130 wide, so it sticks out by 20, and it rises 26 above the top.
    SceneObject* badge = b.Panel(video.btnContent, "badge", {size.x - 110, -26, 130, 56}, "UI/badge_price");
    b.Localized(badge, "txtFree", {8, 2, 114, 46}, {th::kBold, 30, th::kTextDark}, "video_free");
    video.spinWheel = b.Fill(video.btnVideo, "spinWheel");
    SceneObject* spinner = b.Node(video.spinWheel, "spinner", {40, 16, 80, 80});
    b.Image(spinner, "UI/spinner");
    anim::AddSpin(*spinner);
    b.Localized(video.spinWheel, "txtLoading", {124, 4, 372, 100}, styles::ButtonLabel(), "video_loading");
    // The popup starts with the offer showing, so the loading face is switched off once its
    // children are in place.
    video.spinWheel->SetActive(false);
    TextStyle error{th::kBold, 34, th::kError};
    error.wrap = true;
    video.errorText = b.Label(panel, "errorText", {60, 570, 640, 100}, error, "");
    video.errorText->Owner().SetActive(false);
    // Comes last because the struct must already carry the button, both faces and the error label
    // when it is handed over.
    AttachRewardedVideo(video);
    return {p.root};
}

// One popup for many messages: title and message are plain labels whose pointers go to the
// component, so no wording is fixed here. Only the two button captions come from tags.
Page BuildCommonPopup(Builder& b, SceneObject* parent) {
    PopupParts p = b.Popup(parent, "CommonPopup", kPanel, "", true);
    auto* popup = p.root->AddComponent<CommonPopup>();
    popup->txtTitle = PlainTitle(b, p.panel);
    popup->txtMessage = b.Label(p.panel, "txtMessage", {60, 110, 640, 400}, styles::Body(), "");
    // The yes button carries the "ok" caption here, unlike the quit popup, which uses
    // "common_yes". Yes, no and close each have their own handler, so closing the popup can be
    // told apart from answering no.
    auto [yes, no] = YesNo(b, p.panel, 600, "common_ok", "common_no");
    OnClick(yes, popup, &CommonPopup::OnYesButtonPressed);
    OnClick(no, popup, &CommonPopup::OnNoButtonPressed);
    OnClick(p.close, popup, &CommonPopup::OnCloseButtonPressed);
    return {p.root};
}

Page BuildQuitGame(Builder& b, SceneObject* parent) {
    PopupParts p = b.Popup(parent, "QuitGame", kPanel, "quit_title", true);
    auto* quit = p.root->AddComponent<QuitGame>();
    // Above the rate prompt's layer: at a prompted start the back key opens it over the prompt.
    auto* layer = p.root->AddComponent<engine::DrawingLayer>();
    layer->overrideSorting = true;
    // Must stay greater than the rate popup's sortingOrder of 10. If one of the two numbers
    // changes, check the other.
    layer->sortingOrder = 11;
    p.root->AddComponent<engine::LayerRaycaster>();
    b.Panel(p.panel, "icon", {(kPanel.x - 200) / 2, 120, 200, 200}, "UI/title_emblem");
    b.Localized(p.panel, "txtMessage", {60, 350, 640, 180}, styles::Body(), "quit_message");
    auto [yes, no] = YesNo(b, p.panel, 600, "common_yes", "common_no");
    OnClick(yes, quit, &QuitGame::OnYesButtonPressed);
    OnClick(no, quit, &QuitGame::OnNoButtonPressed);
    OnClick(p.close, quit, &QuitGame::OnCloseButtonPressed);
    return {p.root};
}

// Offers two outcomes: the wide button goes to the rate handler, and everything else closes. The
// stars are only a picture, with no click handler, so no score is collected here.
Page BuildRatePopup(Builder& b, SceneObject* parent) {
    PopupParts p = b.Popup(parent, "RatePopup", kPanel, "rate_title", true);
    auto* rate = p.root->AddComponent<RatePopup>();
    // Drawn above every screen: at a prompted start the home screen is raised after it.
    auto* layer = p.root->AddComponent<engine::DrawingLayer>();
    layer->overrideSorting = true;
    layer->sortingOrder = 10;
    p.root->AddComponent<engine::LayerRaycaster>();
    SceneObject* stars = b.Node(p.panel, "stars", {80, 110, 600, 120});
    // The row places the stars, which is why they are created at 0, 0. Five stars of 104 with four
    // gaps of 12 take 568 of the 600 units available; a larger star or gap has to respect that
    // width.
    b.Row(stars, 12);
    for (int i = 0; i < 5; ++i) b.Panel(stars, "star-" + std::to_string(i), {0, 0, 104, 104}, "UI/star");
    b.Localized(p.panel, "txtMessage", {60, 250, 640, 170}, styles::Body(), "rate_message");
    OnClick(WidePill(b, p.panel, "btnRate", 460, "UI/btn_primary", "rate_button"), rate,
            &RatePopup::OnRateButtonPressed);
    const Vec2 small = th::kSmallButton;
    // "Later" and the close button share one handler, so the component cannot tell which of them
    // was pressed.
    OnClick(b.LabelButton(p.panel, "btnLater", {(kPanel.x - small.x) / 2, 616, small.x, small.y}, "UI/btn_small",
                          "rate_later", styles::SmallButtonLabel()),
            rate, &RatePopup::OnCloseButtonPressed);
    OnClick(p.close, rate, &RatePopup::OnCloseButtonPressed);
    return {p.root};
}

}  // namespace scenes
