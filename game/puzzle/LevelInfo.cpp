// Reading episode assets: JSON parsed without exceptions, every field checked before use.
#include "game/puzzle/LevelInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/ResourceLoader.h"
#include "engine/scene/Engine.h"

using nlohmann::json;

namespace {

/// Reads one level; fields of the wrong kind are skipped with a warning naming the asset.
Level ReadLevelRecord(const json& node, std::string_view source, size_t index) {
    Level level;
    // A new Level starts with four empty picture entries; without the clear, the asset's paths
    // would be added after them.
    level.allPictures.clear();
    auto warn = [&](std::string_view what) {
        engine::LogWarning(engine::Format("{}: level entry {}: {}", source, index, what));
    };
    if (auto it = node.find("levelNumber"); it != node.end()) {
        if (it->is_string())
            level.levelNumber = it->get<std::string>();
        else
            warn("levelNumber is not a text; the level cannot be found");
    } else {
        warn("no levelNumber; the level cannot be found");
    }
    if (auto it = node.find("allPictures"); it != node.end() && it->is_array()) {
        for (const json& p : *it) {
            if (p.is_string())
                level.allPictures.push_back(p.get<std::string>());
            else
                warn("a picture entry is not a path; left empty");
        }
    } else {
        warn("no allPictures list");
    }
    // A missing answer gives no warning because LevelReader::ReadLevel overwrites this field with
    // the localized one before the level is played.
    if (auto it = node.find("answer"); it != node.end() && it->is_string()) level.answer = it->get<std::string>();
    if (auto it = node.find("localizedAnswers"); it != node.end() && it->is_array()) {
        for (const json& a : *it) {
            // Only an object can be searched by key. For another kind of value both iterators are
            // placeholders, and the is_object test comes first in the condition below so that they
            // are never dereferenced.
            auto code = a.is_object() ? a.find("languageCode") : a.end();
            auto word = a.is_object() ? a.find("answer") : a.end();
            if (!a.is_object() || code == a.end() || !code->is_string() || word == a.end() || !word->is_string()) {
                warn("a localized answer lacks its languageCode or answer text; skipped");
                continue;
            }
            LocalizedAnswer answer(code->get<std::string>());
            answer.answer = word->get<std::string>();
            level.localizedAnswers.push_back(std::move(answer));
        }
    } else {
        warn("no localizedAnswers list");
    }
    return level;
}

}  // namespace

// EpisodeNumbers looks for the same "Episode-" prefix and ReadPackShape lists the same "Levels"
// folder, so the three must change together.
std::string LevelInfo::PathFor(int episodeNumber) { return "Levels/Episode-" + std::to_string(episodeNumber); }

std::vector<int> LevelInfo::EpisodeNumbers(const std::filesystem::path& levelsFolder) {
    std::vector<int> numbers;
    std::error_code ec;
    // The error_code overloads report a failure instead of throwing: a missing folder ends the
    // loop at once, and an error partway keeps the numbers found so far.
    for (std::filesystem::directory_iterator it(levelsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view prefix = "Episode-", suffix = ".json";
        // The length test also rejects a name equal to prefix plus suffix, so at least one
        // character remains between them, which the look at digits[0] relies on.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
            continue;
        std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
        int n = 0;
        // from_chars stops at the first character that is not a digit, so "7b" gives 7 with `end_`
        // short of the end and is refused below. A number too large for int sets `err`.
        auto [end_, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // "Episode-07" would never be read for episode 7: not one of the pack's episodes.
        if (err != std::errc() || end_ != digits.data() + digits.size() || n < 1 || digits[0] == '0') continue;
        numbers.push_back(n);
    }
    // Directory order is unspecified, while EpisodesBeforeGap and the numbers.back() test in
    // ReadPackShape need ascending numbers.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int LevelInfo::EpisodesBeforeGap(const std::vector<int>& numbers) {
    int count = 0;
    for (int n : numbers) {
        // The next number must be one more than those counted so far: 1, 2, 4 stops at 4 and gives
        // 2, and a list starting at 2 gives 0.
        if (n != count + 1) break;
        ++count;
    }
    return count;
}

PackShape LevelInfo::ReadPackShape(PackShape fallback) {
    engine::Engine* e = engine::Engine::TryGet();
    if (!e) return fallback;
    std::vector<int> numbers = EpisodeNumbers(e->Resources().Root() / "Levels");
    const int episodes = EpisodesBeforeGap(numbers);
    // The last number is the highest, so being above the playable count proves a gap. With 1, 2,
    // 4, 5 the count is 2, the error names episode 3, and two episodes are reported as not played.
    if (!numbers.empty() && numbers.back() > episodes)
        engine::LogError(engine::Format(
            "Episode asset {}: missing; the {} episodes after it are not played", PathFor(episodes + 1),
            std::count_if(numbers.begin(), numbers.end(), [&](int n) { return n > episodes; })));
    PackShape shape = fallback;
    // Without episode 1 the game still has one episode, whose load then says it is missing.
    shape.totalEpisodes = std::max(episodes, 1);
    // The level count stays at the fallback here, as there is no episode 1 to count from.
    if (episodes == 0) return shape;
    // Only the count is read here: the level records are checked when the episode loads.
    if (engine::TextRef text = e->Resources().LoadText(PathFor(1)))
        if (int levels = CountLevels(text->text); levels > 0) shape.levelsPerEpisode = levels;
    return shape;
}

int LevelInfo::CountLevels(std::string_view text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the 0 below.
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    auto levels = root.is_object() ? root.find("allLevels") : root.end();
    if (levels == root.end() || !levels->is_array()) return 0;
    int highest = 0;
    for (const json& level : *levels) {
        auto number = level.is_object() ? level.find("levelNumber") : level.end();
        if (number == level.end() || !number->is_string()) continue;
        const std::string& digits = number->get_ref<const std::string&>();
        int n = 0;
        auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Only text that std::to_string could have written counts, because ReadLevel looks levels
        // up by that text: "03" and "3a" are ignored. Empty text already fails the `err` test, and
        // a negative number never exceeds the starting 0. Levels "1", "2" and "5" give 5.
        if (err == std::errc() && end == digits.data() + digits.size() && digits[0] != '0')
            highest = std::max(highest, n);
    }
    return highest;
}

std::shared_ptr<LevelInfo> LevelInfo::Parse(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](std::string reason) -> std::shared_ptr<LevelInfo> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // A discarded value is tested first so that broken JSON gets its own reason rather than the
    // one for a wrong top level.
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("not an episode asset (the top level is not an object)");
    auto number = root.find("episodeNumber");
    if (number == root.end() || !number->is_number_integer())
        return fail("not an episode asset (no integer episodeNumber)");
    auto levels = root.find("allLevels");
    if (levels == root.end() || !levels->is_array()) return fail("not an episode asset (no allLevels list)");

    auto info = std::make_shared<LevelInfo>();
    // An out-of-range number is kept as 0, which matches no episode: the asset is then loaded
    // again at every read, like any asset whose number disagrees with its path.
    int64_t n = number->get<int64_t>();
    info->episodeNumber = (n >= INT32_MIN && n <= INT32_MAX) ? static_cast<int32_t>(n) : 0;
    if (auto name = root.find("episodeName"); name != root.end() && name->is_string())
        info->episodeName = name->get<std::string>();
    info->allLevels.reserve(levels->size());
    // Counts skipped entries too, so the index in a warning is the entry's zero-based position in
    // the asset's own list.
    size_t index = 0;
    for (const json& node : *levels) {
        if (!node.is_object()) {
            engine::LogWarning(engine::Format("{}: level entry {} is not an object; skipped", source, index));
        } else {
            info->allLevels.push_back(ReadLevelRecord(node, source, index));
        }
        ++index;
    }
    // Removes any reason left in the caller's string by an earlier attempt.
    if (error) error->clear();
    return info;
}

std::shared_ptr<LevelInfo> LevelInfo::Load(int episodeNumber, std::string* error) {
    std::string path = PathFor(episodeNumber);
    std::string reason;
    std::shared_ptr<LevelInfo> info;
    engine::ResourceLoader* resources = nullptr;
    if (auto* e = engine::Engine::TryGet()) resources = &e->Resources();
    // The first step that fails sets `reason` and the later ones are not tried. Only Parse can
    // fill `info`, so every failure reaches the common report at the end.
    if (!resources) {
        reason = "no engine to load it";
    } else if (!resources->Exists(path, engine::ResourceLoader::kJsonExtensions)) {
        reason = "missing";
    } else if (engine::TextRef text = resources->LoadText(path); !text) {
        reason = "unreadable";
    } else {
        info = Parse(text->text, path, &reason);
    }
    if (info) {
        if (error) error->clear();
        return info;
    }
    // The path is put before the reason so that a caller can show the text as it is, for example
    // "Levels/Episode-3: missing".
    if (error)
        *error = path + ": " + reason;
    else
        engine::LogError(engine::Format("Episode asset {}: {}", path, reason));
    return nullptr;
}

Level* LevelInfo::FindLevel(std::string_view levelNumber) {
    // The pointer refers into `allLevels`, so it holds only while this object lives and the vector
    // is not resized.
    for (Level& level : allLevels)
        if (level.levelNumber == levelNumber) return &level;
    return nullptr;
}

std::vector<std::string> LevelInfo::RepeatedLevelNumbers() const {
    // The keys are views of the levels' own strings, which stay unchanged while the map exists.
    std::map<std::string_view, int> seen;
    std::vector<std::string> repeated;
    // The count equals 2 just once per number, so a number carried by three levels is still listed
    // once. The order is that of the second appearances: 1, 2, 2, 1 gives 2, then 1.
    for (const Level& level : allLevels)
        if (++seen[level.levelNumber] == 2) repeated.push_back(level.levelNumber);
    return repeated;
}
