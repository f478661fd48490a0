// The settings screen, the interface-language picker and the word-language popup.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/ChangeLanguage.h"
#include "game/localization/LanguageButton.h"
#include "game/localization/PhraseLanguageMarks.h"
#include "game/localization/SelectLanguage.h"
#include "game/profile/MusicButton.h"
#include "game/profile/NotificationButton.h"
#include "game/profile/Settings.h"
#include "game/profile/SoundButton.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/UIExtentions.h"
#include "scenes/Config.h"
#include "scenes/Pages.h"
#include "scenes/SceneParts.h"

namespace scenes {

using engine::Color;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
namespace th = theme;

namespace {

/// The widgets of one switch row.
struct SwitchRow {
    // The struct just hands the row's widgets over: BuildSettings copies these pointers into the
    // switch component. The objects themselves belong to the scene tree.
    engine::Button* button = nullptr;
    engine::Image* state = nullptr;
    // `on` and `off` occupy the same rectangle, so just one of them may be active at a time.
    engine::Text* on = nullptr;
    engine::Text* off = nullptr;
};

/// A settings row that flips a switch: caption on the left, On/Off beside the round state button.
SwitchRow MakeSwitchRow(Builder& b, SceneObject* panel, std::string name, float y, std::string captionTag) {
    SwitchRow r;
    // The whole row is the button, so a touch on the caption counts as well. At x 50 it is centred
    // in the 760 wide panel: 50 + 660 + 50.
    r.button = b.Button(panel, std::move(name), {50, y, 660, 104}, "UI/panel_row");
    SceneObject* row = &r.button->Owner();
    TextStyle caption{th::kBold, 42, th::kTextDark};
    caption.hAlign = engine::HAlign::LEFT;
    b.Localized(row, "txtCaption", {32, 0, 330, 104}, caption, std::move(captionTag));
    TextStyle state{th::kBold, 36, th::kTextMuted};
    state.hAlign = engine::HAlign::RIGHT;
    // Right-aligned, the word ends at 360 + 170 = 530, 18 units before the round button at 548,
    // whatever its length in the current language.
    r.on = b.Localized(row, "txtOnText", {360, 0, 170, 104}, state, "settings_on");
    r.off = b.Localized(row, "txtOffText", {360, 0, 170, 104}, state, "settings_off");
    // Starts hidden so that the two words are not drawn over each other; the row's component gets
    // both texts.
    r.off->Owner().SetActive(false);
    SceneObject* round = b.Panel(row, "round", {548, 4, 96, 96}, "UI/btn_round");
    r.state = b.Image(b.Node(round, "icon", {14, 10, 68, 68}), "");
    return r;
}

}  // namespace

// Makes three switch rows, four buttons and two lines of small text on one panel. `changeLanguage`
// is the root of the word-language popup, so that popup has to be built first.
Page BuildSettings(Builder& b, SceneObject* parent, SceneObject* changeLanguage, const std::string& appVersion) {
    const Vec2 size{760, 1240};
    PopupParts p = b.Popup(parent, "Settings", size, "settings_title", true, "UI/panel_popup_tall");
    auto* settings = p.root->AddComponent<Settings>();
    OnClick(p.close, settings, &Settings::OnCloseButtonPressed);

    // The rows start 122 apart (100, 222, 344): 104 of height and a gap of 18. Each switch
    // component is put on its row's button object and receives the button, the icon, two sprite
    // names and the two texts.
    SwitchRow sound = MakeSwitchRow(b, p.panel, "btnSound", 100, "settings_sound");
    auto* sb = sound.button->Owner().AddComponent<SoundButton>();
    sb->btnSound = sound.button;
    sb->btnSoundImage = sound.state;
    sb->soundOnSprite = "UI/sound_on";
    sb->soundOffSprite = "UI/sound_off";
    sb->txtOnText = sound.on;
    sb->txtOffText = sound.off;

    SwitchRow music = MakeSwitchRow(b, p.panel, "btnMusic", 222, "settings_music");
    auto* mb = music.button->Owner().AddComponent<MusicButton>();
    mb->btnMusic = music.button;
    mb->btnMusicImage = music.state;
    mb->musicOnSprite = "UI/music_on";
    mb->musicOffSprite = "UI/music_off";
    mb->txtOnText = music.on;
    mb->txtOffText = music.off;

    SwitchRow notify = MakeSwitchRow(b, p.panel, "btnNotification", 344, "settings_notifications");
    auto* nb = notify.button->Owner().AddComponent<NotificationButton>();
    nb->btnNotification = notify.button;
    nb->btnNotificationImage = notify.state;
    nb->notificationOnSprite = "UI/notification_on";
    nb->notificationOffSprite = "UI/notification_off";
    nb->txtOnText = notify.on;
    nb->txtOffText = notify.off;

    // Centres the buttons: (760 - 520) / 2 = 120 on either side.
    const float x = (size.x - th::kPrimaryButton.x) / 2;
    // Captures by reference, so it may be called here but must not be kept in a listener. The four
    // buttons start 136 apart, 120 of height plus 16; the last ends at 894 + 120 = 1014, above the
    // version line at 1036.
    auto pill = [&](const char* name, float y, const char* sprite, const char* tag) {
        return b.LabelButton(p.panel, name, {x, y, th::kPrimaryButton.x, th::kPrimaryButton.y}, sprite, tag,
                             styles::ButtonLabel());
    };
    OnClick(pill("btnSelectLanguage", 486, "UI/btn_secondary", "settings_language"), settings,
            &Settings::OnSelectLanguageButtonPressed);
    engine::Button* words = pill("btnPuzzleLanguage", 622, "UI/btn_secondary", "settings_puzzle_language");
    // Held as a Ref and copied into the listener, which runs long after this function has
    // returned; the test at each press makes a null popup a press without effect.
    engine::Ref<SceneObject> popup(changeLanguage);
    // No Settings method stands behind this button, so the handler asks the touch lock itself.
    words->onClick.AddListener([popup] {
        if (popup && InputAllowed()) UIExtentions::Activate(popup.get());
    });
    OnClick(pill("btnPrivacyPolicy", 758, "UI/btn_primary", "settings_privacy"), settings,
            &Settings::OnPrivacyPolicyButtonPressed);
    OnClick(pill("btnSupport", 894, "UI/btn_primary", "settings_support"), settings,
            &Settings::OnSupportButtonPressed);

    // "v 0.1.0" says what it is by itself: a "Version" caption before it would say it twice.
    TextStyle version{th::kBold, 34, th::kTextMuted};
    // A plain label, not a localized one: the text is put together here, and the Settings
    // component gets the widget as well.
    settings->txtAppVersion = b.Label(p.panel, "txtAppVersion", {60, 1036, 640, 50}, version, "v " + appVersion);
    b.Localized(p.panel, "txtCredits", {60, 1092, 640, 96}, styles::SmallPrint(), "settings_credits");
    return {p.root};
}

// Names no language itself: it prepares an empty list and one hidden row, and hands both to
// SelectLanguage. BuildChangeLanguage, by contrast, creates its buttons here from a table.
Page BuildSelectLanguage(Builder& b, SceneObject* parent) {
    const Vec2 size{760, 900};
    // The picker's close handler plays the click itself.
    PopupParts p = b.Popup(parent, "SelectLanguage", size, "language_title", true, "UI/panel_popup_medium", false);
    auto* picker = p.root->AddComponent<SelectLanguage>();
    OnClick(p.close, picker, &SelectLanguage::OnCloseButtonPressed);

    // Room for six rows of 104 with a gap of 24 after each: 6 * 128 = 768, which ends at 868 in
    // the 900 high panel.
    SceneObject* list = b.Node(p.panel, "languageSelectionContent", {50, 100, 660, 6 * 128});
    b.Column(list, 24)->childControlWidth = true;
    picker->languageSelectionContent = list;

    // The template hangs from the popup's root and not from the list, so the column does not lay
    // it out as a row.
    SceneObject* holder = b.Node(p.root, "templates", {0, 0, 660, 104});
    engine::Button* row = b.Button(holder, "languageRow", {0, 0, 660, 104}, "UI/panel_row", false);
    SceneObject* r = &row->Owner();
    auto* language = r->AddComponent<LanguageButton>();
    SceneObject* flag = b.Node(r, "flag", {30, 17, 70, 70});
    language->FlagImage = b.Image(flag, "");
    TextStyle name{th::kBold, 44, th::kTextDark};
    name.hAlign = engine::HAlign::LEFT;
    language->txtLanguageName = b.Label(r, "txtLanguageName", {124, 0, 400, 104}, name, "");
    SceneObject* check = b.Panel(r, "checkMark", {556, 12, 80, 80}, "UI/check");
    language->checkMarkImage = check->GetComponent<engine::Image>();
    check->SetActive(false);
    // The row is a pattern, not a choice: left active, it would show in the popup's top left
    // corner.
    r->SetActive(false);
    picker->LanguageButtonTemplate = r;
    return {p.root};
}

// Puts two components on the popup's root next to its animation: one marks the current language,
// the other switches to the chosen one.
Page BuildChangeLanguage(Builder& b, SceneObject* parent) {
    const Vec2 size{760, 660};
    // Hide plays the click: the close button needs no sound of its own.
    PopupParts p =
        b.Popup(parent, "ChangeLanguage", size, "puzzle_language_title", true, "UI/panel_popup_short", false);
    auto* marks = p.root->AddComponent<PhraseLanguageMarks>();
    auto* change = p.root->AddComponent<ChangeLanguage>();
    // Builder::Popup must have attached the AnimatePopup already, for the result is used at once.
    auto* animate = p.root->GetComponent<AnimatePopup>();
    // This popup closes itself through its animation: its name leaves the stack when it does,
    // so the back key works again on the screen beneath.
    animate->popOnClose = true;
    engine::Ref<AnimatePopup> closer(animate);
    // The button calls the animation directly, with no page method in between, so both the
    // reference and the touch lock are tested here.
    p.close->onClick.AddListener([closer] {
        if (closer && InputAllowed()) closer->Hide();
    });

    b.Localized(p.panel, "txtMessage", {60, 96, 640, 110}, styles::Body(), "puzzle_language_message");
    // Three rows of 100 plus a gap of 16 give 348. Two columns take 2 * 310 + 20 = 640 of the 660
    // units.
    SceneObject* grid = b.Node(p.panel, "languages", {50, 226, 660, 3 * 116});
    b.Grid(grid, {th::kSmallButton.x + 10, 100}, {20, 16}, 2);
    // The grid holds six entries. A seventh would start a fourth row at 226 + 348 = 574 and end at
    // 674, past the panel's 660.
    for (const config::PuzzleLanguage& lang : config::kPuzzleLanguages) {
        // The 310 x 100 repeats the grid's cell size, which is worked out from kSmallButton;
        // change both together.
        engine::Button* button =
            b.Button(grid, std::string("lang-") + lang.phraseName, {0, 0, 310, 100}, "UI/panel_row", false);
        SceneObject* o = &button->Owner();
        b.Panel(o, "flag", {22, 20, 60, 60}, lang.flag);
        TextStyle label{th::kBold, 38, th::kTextDark};
        label.hAlign = engine::HAlign::LEFT;
        b.Label(o, "txtName", {96, 0, 170, 100}, label, lang.shownName);
        SceneObject* check = b.Panel(o, "checkMark", {262, 30, 40, 40}, "UI/check");
        check->SetActive(false);
        // The mark is filed under phraseName, the same key that SetLanguage receives below;
        // shownName is for the player's eyes and serves no lookup.
        marks->marks.push_back({lang.phraseName, check});
        // A copy of its own for each listener, so that every button keeps its language after the
        // loop has moved on.
        std::string name = lang.phraseName;
        button->onClick.AddBoundListener<ChangeLanguage>(change, [name](ChangeLanguage& c) {
            if (InputAllowed()) c.SetLanguage(name);
        });
    }
    return {p.root};
}

}  // namespace scenes
