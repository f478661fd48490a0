// Fuzzes the phrase table reader, then every language switch and phrase lookup on what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    engine::SettingsStore store;
    engine::PhraseTable table(store, "Swedish");
    if (!table.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) return 0;
    for (const auto& language : table.Languages()) {
        table.SetCurrentLanguage(language);
        for (const char* term : {"UI/idioma", "UI/episode", "UI/level", "UI/video_closed", ""})
            (void)table.GetTranslation(term);
    }
    return 0;
}
