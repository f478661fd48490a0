// String tables: the start language, loading and its fallbacks, lookups and replacers.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationExtention.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/localization/LocaleWorld.h"

namespace {

// Entries have to sit under a Resources document element: the same entry under another element is
// not found, as the test with a Strings element shows.
std::string Table(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>\n" + body + "\n</Resources>\n";
}

/// One table per language, each saying its own name under the tag "hello".
void WriteTables(LocaleWorld& w, std::vector<std::string> codes = {"en", "fr", "de", "it", "es", "sv"}) {
    // The codes go into the file names as given, in lower case, which is the case the manager
    // looks for even when its current code is "FR". Passing a shorter list leaves tables out,
    // which is how the tests reach the fallbacks.
    for (const std::string& code : codes)
        w.Write("Localization/Xmls/strings-" + code + ".xml",
                Table("<string name=\"hello\" text=\"hello-" + code + "\"/>"));
}

// Creating the manager already picks the start language and loads its table; the tests read texts
// right after this call without running a frame. Tables and a stored code must therefore be
// written before it.
LocalizationManager* MakeManager(LocaleWorld& w) {
    return w.Scene().CreateObjectWith<LocalizationManager>("LocalizationManager");
}

std::string Hello(LocalizationManager* m) { return m->GetLocalizedTextForTag("hello").value_or("<none>"); }

}  // namespace

// Whole names are matched by the words in them, so "Swiss German" gives DE, while a name with no
// known word, or an empty one, gives EN.
TEST(LocalizationManager, DeviceLanguageNamesGiveTheirCodes) {
    struct Row {
        const char* name;
        const char* code;
    } rows[] = {
        {"English", "EN"}, {"French", "FR"},  {"German", "DE"},       {"Italian", "IT"},
        {"Spanish", "ES"}, {"Swedish", "SV"}, {"Swiss German", "DE"}, {"Portuguese", "EN"},
        {"", "EN"},        {"swedish", "EN"},  // the words are matched with their case
    };
    for (const Row& r : rows) EXPECT_EQ(LocalizationManager::CodeForLanguageName(r.name), r.code) << r.name;
}

TEST(LocalizationManager, FirstStartFollowsTheDeviceLanguageAndStoresNothing) {
    struct Row {
        const char* device;
        const char* code;
        const char* text;
    } rows[] = {
        {"Swedish", "SV", "hello-sv"},
        {"Japanese", "EN", "hello-en"},
    };
    // Each row gets a world of its own, so its store starts without a language code and the device
    // language has to decide.
    for (const Row& r : rows) {
        LocaleWorld w({.deviceLanguage = r.device});
        WriteTables(w);
        LocalizationManager* m = MakeManager(w);
        EXPECT_EQ(m->getCurrentLanguageCode(), r.code) << r.device;
        EXPECT_EQ(Hello(m), r.text) << r.device;
        // A code written here would outrank the device language on later starts, so the automatic
        // choice must leave the key absent.
        EXPECT_FALSE(w.Store().HasKey("currentLangCode")) << r.device;
    }
}

TEST(LocalizationManager, StoredCodeDecidesTheStartLanguage) {
    struct Row {
        const char* stored;
        const char* code;     // current code after start
        const char* text;     // text of "hello"
        const char* sprites;  // folder of localized sprites ("" when none may be built)
        bool warned;
    } rows[] = {
        {"FR", "FR", "hello-fr", "LocalizedImages/FR/", false},
        {"PT", "PT", "hello-en", "LocalizedImages/PT/", false},  // no table: English texts
        {"sv", "sv", "hello-sv", "LocalizedImages/SV/", false},  // tables are lower-case
        // A code that cannot name a file keeps its place but builds no path.
        {"../../etc/passwd", "../../etc/passwd", "hello-en", "", true},
        {"EN/../fr", "EN/../fr", "hello-en", "", true},
        {"ABCDEFGHI", "ABCDEFGHI", "hello-en", "", true},  // nine characters
        {"pt_BR", "pt_BR", "hello-en", "", true},
        {"sr-Latn-RS", "sr-Latn-RS", "hello-en", "", true},
        {"zh-Hant", "zh-Hant", "hello-en", "LocalizedImages/ZH-HANT/", false},
    };
    for (const Row& r : rows) {
        // The device speaks German, which no row expects: if the stored code were passed over, the
        // text would come out as "hello-de".
        LocaleWorld w({.deviceLanguage = "German"});
        WriteTables(w);
        // The folders are upper-case, unlike the table names. PT gets a picture folder but no
        // table, which shows that texts fall back to English while pictures still follow the
        // stored code.
        for (const char* folder : {"FR", "PT", "SV", "EN", "ZH-HANT"})
            w.Write(std::string("LocalizedImages/") + folder + "/flag.svg", "<svg/>");
        w.Store().SetString("currentLangCode", r.stored);
        // The capture starts before the manager exists, so it also counts what is logged while the
        // stored code is checked and the table loaded.
        engine::LogCapture log;
        LocalizationManager* m = MakeManager(w);
        EXPECT_EQ(m->getCurrentLanguageCode(), r.code) << r.stored;
        EXPECT_EQ(Hello(m), r.text) << r.stored;
        // A row with an empty folder expects an empty result; the others expect the folder plus
        // the bare tag, without the file's extension. For "sv" that is "LocalizedImages/SV/flag",
        // although the file on disk is flag.svg.
        EXPECT_EQ(m->GetLocalizedImageForTag("flag"), *r.sprites ? std::string(r.sprites) + "flag" : "") << r.stored;
        // Falling back to English for the well-formed code PT is silent; only a code refused as a
        // file name warns.
        EXPECT_EQ(log.Count(engine::LogLevel::WARNING) > 0, r.warned) << r.stored;
        EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u) << r.stored;
        EXPECT_EQ(w.Store().GetString("currentLangCode"), r.stored) << "never rewritten on its own";
    }
}

TEST(LocalizationManager, SetLanguageKeepsTheCodeAsGivenAndRaisesTheEventEveryTime) {
    LocaleWorld w;
    WriteTables(w);
    w.Write("LocalizedImages/ES/flag.png", "png");
    LocalizationManager* m = MakeManager(w);
    std::vector<std::string> raised;
    // The handler looks the text up while the event is being raised. An entry such as
    // "es:hello-es" thus proves that the new table is in place before listeners are told, which
    // widgets refreshing from this event depend on.
    auto c = LocalizationManager::OnLanguageChangedEvent.Subscribe(
        nullptr, [&](std::string code) { raised.push_back(code + ":" + Hello(m)); });

    m->SetLanguage("es");
    EXPECT_EQ(m->getCurrentLanguageCode(), "es");
    EXPECT_EQ(w.Store().GetString("currentLangCode"), "es");
    // The current code and the store keep "es" as given; only the picture path turns it into upper
    // case.
    EXPECT_EQ(m->GetLocalizedImageForTag("flag"), "LocalizedImages/ES/flag");
    EXPECT_EQ(m->GetLocalizedImageForTag("missing"), "");
    m->SetLanguage("es");  // the same language again: reloaded and announced again
    m->SetLanguage("SV");
    // The event belongs to the class, not to this manager, and the handler refers to locals of the
    // test, so it is disconnected before they go away.
    c.Disconnect();
    EXPECT_EQ(raised, (std::vector<std::string>{"es:hello-es", "es:hello-es", "SV:hello-sv"}));
}

TEST(LocalizationManager, FailedLoadKeepsThePreviousTableCodeAndStore) {
    struct Row {
        const char* what;
        const char* code;
        bool englishTable;  // strings-en present
        bool badFrench;     // strings-fr not well-formed
    } rows[] = {
        {"not well-formed", "FR", true, true},
        {"no table and no English", "PT", false, false},
        {"no code", "", true, false},
    };
    for (const Row& r : rows) {
        LocaleWorld w;
        // Only German is certain to load. In the row without English even the manager's start
        // fails, since the world's device language is English and no strings-en exists.
        WriteTables(w, {"de"});
        if (r.englishTable) WriteTables(w, {"en"});
        // The French file is cut off in the middle of a tag. English is present in this row, yet
        // it is not used: a table that exists but cannot be parsed fails the load, whereas a table
        // that is absent falls back to English.
        if (r.badFrench) w.Write("Localization/Xmls/strings-fr.xml", "<Resources><string name=\"hello\"");
        LocalizationManager* m = MakeManager(w);
        // A successful switch gives the known state, in table, code and store, that the failing
        // call below must leave alone.
        m->SetLanguage("DE");
        int events = 0;
        auto c = LocalizationManager::OnLanguageChangedEvent.Subscribe(nullptr, [&](std::string) { ++events; });
        // Starting the capture only now keeps an error logged during the manager's start out of
        // the count of exactly one.
        engine::LogCapture log;
        m->SetLanguage(r.code);
        c.Disconnect();
        EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 1u) << r.what;
        EXPECT_EQ(m->getCurrentLanguageCode(), "DE") << r.what;
        EXPECT_EQ(Hello(m), "hello-de") << r.what;
        EXPECT_EQ(w.Store().GetString("currentLangCode"), "DE") << r.what;
        EXPECT_EQ(events, 0) << r.what;
    }
}

TEST(LocalizationManager, StartWithoutAnyTableLogsAndLooksUpNothing) {
    LocaleWorld w;
    engine::LogCapture log;
    LocalizationManager* m = MakeManager(w);
    // The start language is English itself, so there is no other table to fall back to; the
    // failure is reported once and the manager stays usable, answering lookups with no value.
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 1u);
    EXPECT_EQ(m->GetLocalizedTextForTag("hello"), std::nullopt);
}

TEST(LocalizationManager, LookupWalksStringEntriesInDocumentOrder) {
    LocaleWorld w;
    // The entries cover nesting at several depths, a duplicate name, escaped characters, missing
    // attributes and an element of another kind. The text has to come from the text attribute, so
    // "body", which has only element content, counts as having none.
    w.Write("Localization/Xmls/strings-en.xml", Table(R"(
  <string name="dup" text="first"/>
  <group><string name="dup" text="second"/><string name="nested" text="deep"/></group>
  <section><sub><string name="deeper" text="deepest"/></sub></section>
  <string name="entities" text="a &amp; b &lt;c&gt; &quot;d&quot; &#xE9;"/>
  <string name="blank" text=""/>
  <string name="notext"/>
  <string text="nameless"/>
  <other name="other" text="not a string entry"/>
  <string name="body">element text is ignored</string>
  <string name="Case" text="upper"/>
  <string name="space " text="trailing space"/>)"));
    LocalizationManager* m = MakeManager(w);
    // The first match in document order wins, so "dup" gives "first" and not the nested "second".
    // Tags are compared exactly, with case and trailing space. An empty text is a real result,
    // unlike a missing one, and the reference &#xE9; arrives as the UTF-8 bytes C3 A9.
    struct Row {
        const char* tag;
        std::optional<std::string> text;
    } rows[] = {
        {"dup", "first"},
        {"nested", "deep"},
        {"deeper", "deepest"},
        {"entities", "a & b <c> \"d\" \xC3\xA9"},
        {"blank", ""},
        {"notext", std::nullopt},
        {"", std::nullopt},  // an entry without a name never matches
        {"other", std::nullopt},
        {"body", std::nullopt},
        {"case", std::nullopt},
        {"Case ", std::nullopt},
        {"space", std::nullopt},
        {"space ", "trailing space"},
        {"missing", std::nullopt},
    };
    // The brackets in the message make a trailing space in a tag visible when a row fails.
    for (const Row& r : rows) EXPECT_EQ(m->GetLocalizedTextForTag(r.tag), r.text) << "[" << r.tag << "]";
}

TEST(LocalizationManager, TableWithAnotherDocumentElementGivesNoTexts) {
    LocaleWorld w;
    // The entry is well-formed and would be found under Resources; only the document element
    // differs.
    w.Write("Localization/Xmls/strings-en.xml", "<Strings><string name=\"hello\" text=\"hi\"/></Strings>");
    LocalizationManager* m = MakeManager(w);
    EXPECT_EQ(m->GetLocalizedTextForTag("hello"), std::nullopt);
}

TEST(LocalizationExtention, ReplacersApplyInListOrder) {
    using R = std::vector<SpecialTagReplacer>;
    // Each replacer works on the result of the one before. In the first row "{a} and {b}" becomes
    // "{b} and {b}" and then "x and x"; in the second, {b} is replaced before {a} brings in a new
    // one, so that one stays. A text without a value passes through without one.
    struct Row {
        std::optional<std::string> text;
        R replacers;
        std::optional<std::string> result;
    } rows[] = {
        {"{a} and {b}", R{{"{a}", "{b}"}, {"{b}", "x"}}, "x and x"},
        {"{b} and {a}", R{{"{b}", "x"}, {"{a}", "{b}"}}, "x and {b}"},
        {"#price# coins, #price#!", R{{"#price#", "50"}}, "50 coins, 50!"},
        {"#PRICE# #price#", R{{"#price#", "50"}}, "#PRICE# 50"},
        {"gone: #x#.", R{{"#x#", ""}}, "gone: ."},
        {"aaa", R{{"a", "aa"}}, "aaaaaa"},  // replaced text is not scanned again
        {std::nullopt, R{{"#x#", "1"}}, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LocalizationExtention::ApplyReplacers(r.text, r.replacers), r.result) << r.text.value_or("<none>");
}

TEST(LocalizationExtention, PutsTextsOnWidgetsAndMissingTagsShowEmpty) {
    LocaleWorld w;
    w.Write("Localization/Xmls/strings-en.xml", Table(R"(<string name="price" text="#price# coins"/>)"));
    // The helpers below take no manager, so one has to exist in the scene for them to find the
    // tag's text.
    MakeManager(w);
    engine::Text* text = w.Object("label")->AddComponent<engine::Text>();
    text->SetText("scene text");
    LocalizationExtention::SetLocalizedTextForTag(text, "price", {{"#price#", "50"}});
    EXPECT_EQ(text->text, "50 coins");
    // This call names the scene object instead of its Text. The label still shows "50 coins" here,
    // so the empty result proves that a missing tag clears the widget instead of leaving it.
    LocalizationExtention::SetLocalizedTextForTag(&text->Owner(), "missing");
    EXPECT_EQ(text->text, "");
    // SetText shows the string as it stands: no lookup and no replacers.
    LocalizationExtention::SetText(text, "#price#");
    EXPECT_EQ(text->text, "#price#");
}

TEST(LocalizationManager, ReadsEveryTableOfTheDefaultPack) {
    engine::HeadlessPlatform platform;
    engine::EngineOptions options;
    // This test reads the real content folder, so it builds its own engine; a LocaleWorld would
    // point at an empty temporary folder.
    options.contentDir = SPELLFRAME_CONTENT_DIR;
    options.loadPhrases = false;
    engine::Engine e(platform, std::move(options));
    LocalizationManager* m = e.GetScene().CreateObjectWith<LocalizationManager>("LocalizationManager");
    std::optional<std::string> english = m->GetLocalizedTextForTag("home_play");
    ASSERT_TRUE(english);
    auto info = LocalizationInfo::Load();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->LanguageList.size(), 6u);
    for (const Langauge& lang : info->LanguageList) {
        // A fresh capture for each language keeps one table's messages from being counted against
        // the next.
        engine::LogCapture log;
        m->SetLanguage(lang.LangaugeCode);
        EXPECT_EQ(log.Count(engine::LogLevel::ERROR) + log.Count(engine::LogLevel::WARNING), 0u) << lang.LangaugeCode;
        std::optional<std::string> play = m->GetLocalizedTextForTag("home_play");
        EXPECT_TRUE(play && !play->empty()) << lang.LangaugeCode;
        // A missing table can fall back to English without a warning, as the PT row of the stored
        // codes shows, so a quiet log is not enough. Comparing with the text read at the start
        // catches a language that merely borrowed it.
        if (lang.LangaugeCode != "EN") {
            EXPECT_NE(play, english) << lang.LangaugeCode << " has its own table";
        }
    }
}
