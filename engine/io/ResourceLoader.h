// The resource loader: one content root, relative '/'-separated paths without extension, each
// kind of resource trying its own extensions; loaded resources are cached shared handles.
//
// A path that is absolute, holds "..", a backslash or NUL, or resolves (symlinks included)
// outside the root is refused with one logged error and gives no resource.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioDevice;
struct AudioClipData;

struct TextAsset {
    std::string text;
    std::string path;  ///< the resource path it was loaded by
};
struct JsonAsset {
    nlohmann::json json;
    std::string path;
};
/// A sprite is a handle: the platform loads its pixels on first draw by `path`.
struct SpriteAsset {
    std::string path;
    std::filesystem::path file;
};
struct AudioClip {
    std::string path;
    std::shared_ptr<AudioClipData> data;
};

using TextRef = std::shared_ptr<const TextAsset>;
using JsonRef = std::shared_ptr<const JsonAsset>;
using SpriteRef = std::shared_ptr<const SpriteAsset>;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class ResourceLoader {
public:
    static constexpr std::initializer_list<const char*> kTextExtensions = {".xml", ".txt", ".json"};
    static constexpr std::initializer_list<const char*> kJsonExtensions = {".json"};
    static constexpr std::initializer_list<const char*> kSpriteExtensions = {".png", ".svg"};
    static constexpr std::initializer_list<const char*> kAudioExtensions = {".wav", ".ogg"};
    static constexpr std::initializer_list<const char*> kFontExtensions = {".ttf", ".otf"};
    /// Text and JSON files (episode assets, string tables, the phrase table) larger than this are
    /// not read: the largest real one is about 15 KB, and reading and parsing one blocks a frame.
    static constexpr std::uintmax_t kMaxTextBytes = 2 * 1024 * 1024;

    /// `root` empty: every load fails (logged). `audio` may be null (no clips load).
    explicit ResourceLoader(std::filesystem::path root, AudioDevice* audio = nullptr);

    const std::filesystem::path& Root() const { return root_; }
    void SetAudioDevice(AudioDevice* audio) { audio_ = audio; }

    /// The file for `path` with the first extension that exists, as an absolute path inside the
    /// root. Refused or missing: nothing, with one error logged.
    std::optional<std::filesystem::path> ResolvePath(std::string_view path,
                                                     std::initializer_list<const char*> extensions);
    /// Like ResolvePath, but a missing file is not logged (a refused path still is).
    bool Exists(std::string_view path, std::initializer_list<const char*> extensions);
    /// True when `path` has a refused form (absolute, "..", backslash, NUL, empty); logs nothing.
    static bool IsBadPathForm(std::string_view path);

    /// Text assets: .xml .txt .json. Null on failure or above kMaxTextBytes (logged).
    TextRef LoadText(std::string_view path);
    /// Episode assets and other JSON: .json, parsed. Null on failure (logged with the file).
    JsonRef LoadJson(std::string_view path);
    /// Sprites: .png .svg. Null when there is no such file (logged).
    SpriteRef LoadSprite(std::string_view path);
    /// Sound clips: .wav .ogg, through the audio device.
    AudioClipRef LoadAudioClip(std::string_view path);

    /// Frees every cached resource that nothing else holds, and asks the platform to drop unused
    /// textures. Returns how many were freed.
    size_t UnloadUnusedAssets();
    /// Set by the engine: called after an unload (the platform's texture release).
    void SetUnloadListener(std::function<void()> fn) { onUnload_ = std::move(fn); }
    /// How many times `path` was read from disk (cache misses), for tests.
    int LoadCount(std::string_view path) const;
    size_t CachedCount() const;

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<const char*> extensions,
                                                 bool logMissing);
    std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path);

    std::filesystem::path root_;
    AudioDevice* audio_;
    std::function<void()> onUnload_;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const JsonAsset>, std::less<>> jsons_;
    std::map<std::string, std::shared_ptr<const SpriteAsset>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, int, std::less<>> loadCounts_;
};

}  // namespace engine
