// Fuzzes the episode-asset reader and the lookups a level start makes on what it read, the
// cutting of its answers into letters included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/puzzle/LetterText.h"
#include "game/puzzle/LevelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;  // bad assets log; the fuzzer wants no console noise
    quiet.Clear();
    std::string error;
    auto info = LevelInfo::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    if (!info) return 0;
    for (int n = 0; n <= 21; ++n) {
        Level* level = info->FindLevel(std::to_string(n));
        if (!level) continue;
        size_t letters = 0;
        for (const auto& a : level->localizedAnswers) letters += a.answer.size() + a.languageCode.size();
        for (const auto& p : level->allPictures) letters += p.size();
        for (const auto& a : level->localizedAnswers) {
            if (LetterText::AnswerProblem(a.answer)) continue;
            std::string upper = LetterText::ToUpper(LetterText::Nfc(a.answer));
            std::vector<std::string> split = LetterText::Split(upper);
            std::string joined;
            for (const std::string& letter : split) joined += letter;
            // The letters are the whole word, each in its place.
            if (joined != upper || split.size() != LetterText::Count(upper)) __builtin_trap();
            if (!split.empty() && LetterText::At(upper, split.size() - 1) != split.back()) __builtin_trap();
        }
        if (letters == static_cast<size_t>(-1)) __builtin_trap();
    }
    return 0;
}
