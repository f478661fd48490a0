// Localized texts and images, the language picker and the phrase-table language popup.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/PhraseTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/ChangeLanguage.h"
#include "game/localization/LanguageButton.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedImage.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/SelectLanguage.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/InputManager.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

// The tag "hello " with a trailing space has its own text, so a widget that trimmed its tag would
// show the wrong one. The "flag" entry shares its tag with the picture, whose sprite must come
// from the image folder and not from this table.
void WriteTable(LocaleWorld& w, const std::string& code, const std::string& hello) {
    w.Write("Localization/Xmls/strings-" + code + ".xml",
            "<Resources><string name=\"hello\" text=\"" + hello +
                "\"/>"
                "<string name=\"hello \" text=\"spaced\"/><string name=\"flag\" text=\"-\"/></Resources>");
}

// A hidden screen with one localized label and one localized picture, in English and French. Tests
// may change the tags first and then activate the screen to start the widgets. The pointers lead
// into the world's scene, so this must not be used after the world is gone.
struct Widgets {
    explicit Widgets(LocaleWorld& w) {
        WriteTable(w, "en", "Hello");
        WriteTable(w, "fr", "Bonjour");
        w.Write("LocalizedImages/EN/flag.svg", "<svg/>");
        w.Write("LocalizedImages/FR/flag.svg", "<svg/>");
        manager = w.Scene().CreateObjectWith<LocalizationManager>("LocalizationManager");
        screen = w.Object("screen");
        // The screen is hidden before its children get their components, so no widget starts
        // before its tag is set.
        screen->SetActive(false);
        engine::SceneObject* label = w.Object("label", screen);
        text = label->AddComponent<engine::Text>();
        text->text = "scene text";
        localized = label->AddComponent<LocalizedText>();
        localized->txtTag = "hello";
        engine::SceneObject* picture = w.Object("picture", screen);
        image = picture->AddComponent<engine::Image>();
        // Only a marker, with no file behind it: it shows whether the picture has been touched
        // yet.
        image->sprite = "UI/scene";
        picture->AddComponent<LocalizedImage>()->txtTag = "flag";
    }
    LocalizationManager* manager;
    engine::SceneObject* screen;
    engine::Text* text;
    LocalizedText* localized;
    engine::Image* image;
};

/// The picker screen with its row template, and an offered-languages list.
struct Picker {
    Picker(LocaleWorld& w, std::vector<Langauge> languages) {
        WriteTable(w, "en", "Hello");
        WriteTable(w, "sv", "Hej");
        manager = w.Scene().CreateObjectWith<LocalizationManager>("LocalizationManager");
        auto info = std::make_shared<LocalizationInfo>();
        info->LanguageList = std::move(languages);
        // The offered list is handed to the manager before the screen is first shown, because the
        // rows are built once and a later list would not be seen.
        manager->localizationInfo = info;
        // Row taps pass through the touch lock, which is why a second tap too soon is refused.
        w.Scene().CreateObjectWith<InputManager>("InputManager");

        screen = w.Object("SelectLanguage");
        // The screen stays hidden until the template and the content object are assigned, since
        // showing it is what starts the building of rows.
        screen->SetActive(false);
        select = screen->AddComponent<SelectLanguage>();
        content = w.Object("content", screen);
        engine::SceneObject* row = w.Object("rowTemplate", screen);
        // The template is inactive and sits beside the content object, not in it, so it neither
        // shows nor counts as a row.
        row->SetActive(false);
        row->AddComponent<engine::Button>();
        LanguageButton* button = row->AddComponent<LanguageButton>();
        button->checkMarkImage = w.Object("checkMark", row)->AddComponent<engine::Image>();
        button->FlagImage = w.Object("flag", row)->AddComponent<engine::Image>();
        button->txtLanguageName = w.Object("name", row)->AddComponent<engine::Text>();
        select->LanguageButtonTemplate = row;
        select->languageSelectionContent = content;
    }
    /// Row names in order, each with "*" when its check mark shows.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (auto& child : content->Children()) {
            // The mark is looked up by the name it has in the template, which a built row keeps.
            engine::SceneObject* mark = child->FindDescendant("checkMark");
            out.push_back(child->Name() + (mark && mark->IsShown() ? "*" : ""));
        }
        return out;
    }
    void Tap(const std::string& row) {
        engine::SceneObject* o = content->FindDescendant(row);
        // A fatal assertion leaves only this method, not the calling test, and needs a void return
        // type.
        ASSERT_NE(o, nullptr) << row;
        // The click is raised straight on the button, without a pointer position or a frame, so
        // its effects can be checked as soon as Tap returns.
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
    LocalizationManager* manager;
    engine::SceneObject* screen;
    engine::SceneObject* content;
    SelectLanguage* select;
};

Langauge Lang(std::string name, std::string code, bool available = true) {
    // The flag path is built before the code is moved into the result; afterwards the code could
    // no longer be relied on. Lang("Svenska", "SV") gives "Flags/SV".
    std::string flag = "Flags/" + code;
    return Langauge{std::move(name), std::move(code), std::move(flag), available};
}

}  // namespace

TEST(LocalizedText, ShowsTheSceneTextFor10msThenTheTagsText) {
    LocaleWorld w;
    Widgets s(w);
    // Activation only starts the short wait; both widgets keep their scene contents until a frame
    // has run.
    s.screen->SetActive(true);
    EXPECT_EQ(s.text->text, "scene text");
    EXPECT_EQ(s.image->sprite, "UI/scene");
    w.Frame();  // 1/60 s > 0.01 s
    EXPECT_EQ(s.text->text, "Hello");
    EXPECT_EQ(s.image->sprite, "LocalizedImages/EN/flag");
}

TEST(LocalizedText, FollowsLanguageChangesAtOnceAndCatchesUpWhenShownAgain) {
    LocaleWorld w;
    Widgets s(w);
    s.screen->SetActive(true);
    w.Frame();
    // A visible widget reacts to the event itself, so no frame is needed between this call and the
    // checks.
    s.manager->SetLanguage("FR");
    EXPECT_EQ(s.text->text, "Bonjour");
    EXPECT_EQ(s.image->sprite, "LocalizedImages/FR/flag");

    s.screen->SetActive(false);
    s.manager->SetLanguage("EN");
    EXPECT_EQ(s.text->text, "Bonjour") << "hidden widgets miss the event";
    // Showing the screen again starts the same wait as the first time, so the French text stays
    // for one more frame and is then replaced by the current language's.
    s.screen->SetActive(true);
    EXPECT_EQ(s.text->text, "Bonjour");
    w.Frame();
    EXPECT_EQ(s.text->text, "Hello");
}

TEST(LocalizedText, BlankTagsLeaveTheWidgetAndOtherTagsAreTakenAsTheyStand) {
    struct Row {
        const char* tag;
        const char* shows;
    } rows[] = {
        {"", "scene text"}, {"   ", "scene text"}, {"\t\n", "scene text"}, {"hello ", "spaced"}, {"missing", ""},
    };
    // A blank tag, whether empty, spaces or tab and newline, means leave the widget alone. A tag
    // with other characters is used untrimmed: "hello " finds "spaced", and "missing" finds
    // nothing and clears the text.
    for (const Row& r : rows) {
        LocaleWorld w;
        Widgets s(w);
        s.localized->txtTag = r.tag;
        s.screen->SetActive(true);
        w.Frame();
        EXPECT_EQ(s.text->text, r.shows) << "[" << r.tag << "]";
    }
}

TEST(LocalizedImage, KeepsItsSpriteWhenTheLanguageHasNone) {
    LocaleWorld w;
    Widgets s(w);
    // Swedish gets a table but no image folder. The text therefore changes while the picture keeps
    // its last sprite, the English one, instead of going blank. The table may be added this late
    // because it is read when the language is set.
    WriteTable(w, "sv", "Hej");
    s.screen->SetActive(true);
    w.Frame();
    s.manager->SetLanguage("SV");
    EXPECT_EQ(s.text->text, "Hej");
    EXPECT_EQ(s.image->sprite, "LocalizedImages/EN/flag");
}

TEST(LocalizationExtention, SetTagRetagsALocalizedTextAtOnce) {
    LocaleWorld w;
    Widgets s(w);
    s.screen->SetActive(true);
    // No frame has run since activation, so the new text can only come from SetTag itself and not
    // from the delayed refresh.
    LocalizationExtention::SetTag(s.text, "hello ");
    EXPECT_EQ(s.localized->txtTag, "hello ");
    EXPECT_EQ(s.text->text, "spaced");
    // This object has a Text but no LocalizedText, so there is no tag to change and its text must
    // stay.
    engine::Text* plain = w.Object("plain")->AddComponent<engine::Text>();
    plain->text = "untouched";
    LocalizationExtention::SetTag(&plain->Owner(), "hello");
    EXPECT_EQ(plain->text, "untouched");
}

TEST(SelectLanguage, BuildsOneRowPerAvailableLanguageOnceWithCheckMarks) {
    LocaleWorld w;
    // Deutsch is not available and gets no row. English and British share the code EN, so both are
    // checked: the mark goes by code, not by name.
    Picker p(w, {Lang("English", "EN"), Lang("Deutsch", "DE", false), Lang("Svenska", "SV"), Lang("British", "EN")});
    p.screen->SetActive(true);
    // Step rounds to whole frames, so this runs exactly two.
    w.Step(2.0 / 60);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"btn-English*", "btn-Svenska", "btn-British*"}));
    // Index 1 is Svenska, because the unavailable Deutsch takes up no place among the rows.
    engine::SceneObject* row = p.content->Child(1);
    EXPECT_EQ(row->GetComponent<LanguageButton>()->LanguageCode, "SV");
    EXPECT_EQ(row->FindDescendant("name")->GetComponent<engine::Text>()->text, "Svenska");
    EXPECT_EQ(row->FindDescendant("flag")->GetComponent<engine::Image>()->sprite, "Flags/SV");
    EXPECT_TRUE(row->ActiveInHierarchy());

    // Hiding and showing again must not build a second set, which would make six rows.
    p.screen->SetActive(false);
    p.screen->SetActive(true);
    w.Step(2.0 / 60);
    EXPECT_EQ(p.content->ChildCount(), 3) << "rows are built once";
}

TEST(SelectLanguage, TappingARowSetsItsLanguageAndMovesTheCheckMarks) {
    LocaleWorld w;
    Picker p(w, {Lang("English", "EN"), Lang("Svenska", "SV")});
    p.screen->SetActive(true);
    w.Step(2.0 / 60);

    p.Tap("btn-Svenska");
    EXPECT_EQ(p.manager->getCurrentLanguageCode(), "SV");
    EXPECT_EQ(w.Store().GetString("currentLangCode"), "SV");
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"btn-English", "btn-Svenska*"}));
    EXPECT_TRUE(p.screen->IsShown()) << "the picker stays open";

    p.Tap("btn-English");  // within the touch lock's quarter second: refused
    EXPECT_EQ(p.manager->getCurrentLanguageCode(), "SV");

    // 0.3 s is 18 frames, past the quarter second for which the lock opened by the first tap
    // refuses others.
    w.Step(0.3);
    int events = 0;
    // Subscribed only after the earlier taps, so the count covers just the one below.
    auto c = LocalizationManager::OnLanguageChangedEvent.Subscribe(nullptr, [&](std::string) { ++events; });
    p.Tap("btn-Svenska");  // the current language again: reloaded and announced again
    c.Disconnect();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"btn-English", "btn-Svenska*"}));
}

TEST(SelectLanguage, NoRowIsCheckedWhenTheCurrentLanguageIsNotOffered) {
    LocaleWorld w({.deviceLanguage = "Swedish"});
    // The current code is SV. Its own row is not available, and the offered row has "sv"; codes
    // are compared with their case, so no mark shows.
    Picker p(w, {Lang("English", "EN"), Lang("Svenska", "SV", false), Lang("Svenska", "sv")});
    p.screen->SetActive(true);
    w.Step(2.0 / 60);
    EXPECT_EQ(p.Rows(), (std::vector<std::string>{"btn-English", "btn-Svenska"}));
}

TEST(ChangeLanguage, SetsOnlyThePhraseTablesLanguage) {
    LocaleWorld w;
    WriteTable(w, "en", "Hello");
    // The world switches off loading of phrases, so the phrase table is filled by hand here.
    ASSERT_TRUE(w.engine->Phrases().LoadFromText(
        R"({ "languages": ["English", "Swedish"],
             "terms": { "UI/idioma": { "English": "EN", "Swedish": "SV" } } })",
        "test phrases"));
    LocalizationManager* manager = w.Scene().CreateObjectWith<LocalizationManager>("LocalizationManager");
    // Two counters keep the two language systems apart: the popup must raise the phrase table's
    // event once and the string tables' event not at all.
    int phraseEvents = 0, tableEvents = 0;
    auto a = w.engine->Phrases().OnLocalizeEvent.Subscribe(nullptr, [&] { ++phraseEvents; });
    auto b = LocalizationManager::OnLanguageChangedEvent.Subscribe(nullptr, [&](std::string) { ++tableEvents; });
    engine::SceneObject* object = w.Object("ChangeLanguage");
    // With the closing animation off, the popup is gone when SetLanguage returns, and the test
    // needs no frames.
    object->AddComponent<AnimatePopup>()->animateOut = false;
    ChangeLanguage* popup = object->AddComponent<ChangeLanguage>();
    popup->SetLanguage("Swedish");
    EXPECT_FALSE(object->IsShown()) << "the popup closes itself";
    a.Disconnect();
    b.Disconnect();
    EXPECT_EQ(w.engine->Phrases().CurrentLanguage(), "Swedish");
    EXPECT_EQ(w.engine->Phrases().GetTranslation("UI/idioma"), "SV");
    EXPECT_EQ(phraseEvents, 1);
    EXPECT_EQ(tableEvents, 0);
    // The string tables' language and its stored key stay as they were, since the popup works on
    // the phrase table alone.
    EXPECT_EQ(manager->getCurrentLanguageCode(), "EN");
    EXPECT_FALSE(w.Store().HasKey("currentLangCode"));
}
