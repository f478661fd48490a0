// The phrase table: its start language, language changes and their event.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {

// Loads a small phrase file from memory and checks which language a PhraseTable starts in, what a
// language change does and how bad input is handled. The table reads and writes its language
// through a SettingsStore under kLanguageKey, so the tests prepare or inspect that key directly.
// Swedish is absent from "UI/episode", which the check for a missing phrase relies on.
const char* kPhrases = R"({
  "languages": ["English", "French", "Swedish"],
  "terms": { "UI/idioma": { "English": "EN", "French": "FR", "Swedish": "SV" },
             "UI/episode": { "English": "Episode", "French": "Épisode" } } })";

struct StartCase {
    const char* stored;
    const char* device;
    const char* expected;
};

}  // namespace

TEST(PhraseTable, StartsInTheStoredLanguageElseTheDevicesElseTheFirst) {
    const StartCase cases[] = {
        {"French", "Swedish", "French"},
        {"", "Swedish", "Swedish"},
        {"Klingon", "Swedish", "Swedish"},
        {"", "Japanese", "English"},
    };
    for (const StartCase& c : cases) {
        SettingsStore store;
        // An empty string in the table means the key is not set at all, which differs from storing
        // an empty language.
        if (*c.stored) store.SetString(PhraseTable::kLanguageKey, c.stored);
        PhraseTable table(store, c.device);
        ASSERT_TRUE(table.LoadFromText(kPhrases, "test"));
        // "Klingon" is not among the file's languages, so the device's Swedish is used; Japanese
        // is not there either, which leaves English, the first in the list.
        EXPECT_EQ(table.CurrentLanguage(), c.expected) << c.stored << "/" << c.device;
    }
}

TEST(PhraseTable, ChangingLanguageStoresItRaisesTheEventAndSwitchesPhrases) {
    SettingsStore store;
    PhraseTable table(store, "English");
    table.LoadFromText(kPhrases, "test");
    int raised = 0;
    table.OnLocalizeEvent.Subscribe(nullptr, [&] { ++raised; });

    table.SetCurrentLanguage("French");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(table.GetTranslation("UI/idioma"), "FR");
    EXPECT_EQ(store.GetString(PhraseTable::kLanguageKey), "French");

    table.SetCurrentLanguage("French");  // no change, no event
    // Capturing starts after both French calls, so the one warning counted can only come from
    // "Klingon".
    LogCapture log;
    table.SetCurrentLanguage("Klingon");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
    EXPECT_EQ(table.CurrentLanguage(), "French");

    table.SetCurrentLanguage("Swedish");
    EXPECT_EQ(table.GetTranslation("UI/episode"), "");  // no Swedish phrase, no fallback
    EXPECT_EQ(table.GetTranslation("UI/missing"), "");
}

TEST(PhraseTable, ABadFileIsOneErrorAndAnEmptyTable) {
    SettingsStore store;
    PhraseTable table(store, "English");
    LogCapture log;
    // This is valid JSON but an array where the table expects an object, so it fails on its shape
    // and not on its syntax.
    EXPECT_FALSE(table.LoadFromText("[1, 2]", "Localization/Phrases"));
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1u);
    EXPECT_TRUE(table.Languages().empty());
    EXPECT_EQ(table.GetTranslation("UI/idioma"), "");
}
