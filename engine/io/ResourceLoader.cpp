// The resource loader: path confinement, per-kind extensions, the shared cache.
#include "engine/io/ResourceLoader.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/ArrivingContent.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Joins the extensions with single spaces for the log, so the text kinds read ".xml .txt .json".
std::string ExtensionList(std::initializer_list<const char*> extensions) {
    std::string s;
    for (const char* e : extensions) {
        if (!s.empty()) s += ' ';
        s += e;
    }
    return s;
}

// Is `p` (already canonical) inside `root` (canonical)?
bool Inside(const fs::path& p, const fs::path& root) {
    // The comparison goes component by component, not by string prefix: with root /data/content,
    // the path /data/content2/a.png fails at "content2", though its text starts with the root's.
    // The root itself counts as inside.
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *q != *r) return false;
    return true;
}

// Spells a NUL byte as the two visible characters \0, so the log shows a refused path in full.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

}  // namespace

ResourceLoader::ResourceLoader(fs::path root, AudioDevice* audio) : audio_(audio) {
    if (!root.empty()) {
        std::error_code ec;
        // The root is stored with its symlinks resolved because Resolve compares it with resolved
        // file paths; an unresolved root would make good files look outside. An empty `root`
        // leaves root_ empty, which Resolve tests for.
        root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
        if (ec || !fs::is_directory(root_, ec))
            LogError(Format("Resources: content root {} is not a folder", root.string()));
    }
}

bool ResourceLoader::IsBadPathForm(std::string_view path) {
    if (path.empty() || path.front() == '/') return true;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return true;
    if (path.size() >= 2 && path[1] == ':') return true;  // a drive letter
    // Whole segments are compared, so "a..b" passes while "a/../b" is refused at its second
    // segment. After a trailing slash `start` equals the size, which substr still accepts, giving
    // an empty last segment.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

// Shared by ResolvePath and Exists, which differ in `logMissing` alone. The form check runs before
// the path is joined to the root, since joining an absolute path would replace the root.
std::optional<fs::path> ResourceLoader::Resolve(std::string_view path, std::initializer_list<const char*> extensions,
                                                bool logMissing) {
    if (IsBadPathForm(path)) {
        LogError(
            Format("Resources: refused path \"{}\" (absolute, \"..\", backslash, NUL or empty)", Printable(path)));
        return std::nullopt;
    }
    if (root_.empty()) {
        LogError(Format("Resources: no content root; cannot load \"{}\"", path));
        return std::nullopt;
    }
    std::error_code ec;
    // Order matters: the first extension that has a file, or one still arriving, wins over later
    // ones.
    for (const char* ext : extensions) {
        // The extension is appended, not substituted, so a name with a dot keeps it: "v1.2"
        // becomes "v1.2.png".
        fs::path candidate = root_ / (std::string(path) + ext);
        if (!fs::is_regular_file(candidate, ec)) {
            // Still downloading: the handle is good, its file lands later.
            if (auto normal = candidate.lexically_normal(); arriving::IsOnTheWay(normal.string())) return normal;
            continue;
        }
        // Symlinks show their target only once resolved, so the form check cannot catch one that
        // leaves the root. Such a hit ends the search; later extensions are not tried.
        fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec || !Inside(real, root_)) {
            LogError(Format("Resources: refused path \"{}\": it leads outside the content root", path));
            return std::nullopt;
        }
        return real;
    }
    if (logMissing) LogError(Format("Resources: no file for \"{}\" (tried {})", path, ExtensionList(extensions)));
    return std::nullopt;
}

std::optional<fs::path> ResourceLoader::ResolvePath(std::string_view path,
                                                    std::initializer_list<const char*> extensions) {
    return Resolve(path, extensions, true);
}

bool ResourceLoader::Exists(std::string_view path, std::initializer_list<const char*> extensions) {
    return Resolve(path, extensions, false).has_value();
}

std::optional<std::string> ResourceLoader::ReadFile(const fs::path& file, std::string_view path) {
    std::error_code ec;
    // The size is asked before opening, so an oversized file costs no read. Exactly 2097152 bytes
    // still passes. If the size cannot be read, the open below decides.
    if (std::uintmax_t bytes = fs::file_size(file, ec); !ec && bytes > kMaxTextBytes) {
        LogError(Format("Resources: {} is {} bytes, more than the {} a text asset may have; not read (for \"{}\")",
                        file.string(), bytes, kMaxTextBytes, path));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError(Format("Resources: cannot read {} (for \"{}\")", file.string(), path));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Counted before any parsing, so a file with invalid JSON adds one on every attempt. Text and
    // JSON loads of the same path share one count.
    ++loadCounts_[std::string(path)];
    return ss.str();
}

TextRef ResourceLoader::LoadText(std::string_view path) {
    // The cache key is the path exactly as given, and a hit skips the disk. Failures are not
    // cached, so a later call tries again and logs again.
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    auto file = ResolvePath(path, kTextExtensions);
    if (!file) return nullptr;
    auto text = ReadFile(*file, path);
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>(TextAsset{std::move(*text), std::string(path)});
    texts_.emplace(std::string(path), asset);
    return asset;
}

JsonRef ResourceLoader::LoadJson(std::string_view path) {
    if (auto it = jsons_.find(path); it != jsons_.end()) return it->second;
    auto file = ResolvePath(path, kJsonExtensions);
    if (!file) return nullptr;
    auto text = ReadFile(*file, path);
    if (!text) return nullptr;
    // With exceptions turned off, a syntax error, or an empty file, comes back as a discarded
    // value, tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        LogError(Format("Resources: {} is not valid JSON", file->string()));
        return nullptr;
    }
    auto asset = std::make_shared<JsonAsset>(JsonAsset{std::move(json), std::string(path)});
    jsons_.emplace(std::string(path), asset);
    return asset;
}

SpriteRef ResourceLoader::LoadSprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto file = ResolvePath(path, kSpriteExtensions);
    if (!file) return nullptr;
    // No pixels are read here; the count rises when the handle is made. The file may still be
    // arriving, so its presence on disk must not be assumed.
    ++loadCounts_[std::string(path)];
    auto asset = std::make_shared<SpriteAsset>(SpriteAsset{std::string(path), *file});
    sprites_.emplace(std::string(path), asset);
    return asset;
}

AudioClipRef ResourceLoader::LoadAudioClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto file = ResolvePath(path, kAudioExtensions);
    if (!file) return nullptr;
    // Tested after the cache, so clips already loaded are still served without a device.
    if (!audio_) {
        LogError(Format("Resources: no audio device to load \"{}\"", path));
        return nullptr;
    }
    auto data = audio_->LoadClip(file->string());
    if (!data) {
        LogError(Format("Resources: {} could not be loaded as a sound", file->string()));
        return nullptr;
    }
    ++loadCounts_[std::string(path)];
    auto clip = std::make_shared<AudioClip>(AudioClip{std::string(path), std::move(data)});
    clips_.emplace(std::string(path), clip);
    return clip;
}

size_t ResourceLoader::UnloadUnusedAssets() {
    size_t freed = 0;
    auto sweep = [&](auto& cache) {
        // A use count of 1 means the cache holds the last reference. Load counts stay, so loading
        // a freed path again raises its count to 2.
        freed += std::erase_if(cache, [](const auto& kv) { return kv.second.use_count() == 1; });
    };
    sweep(texts_);
    sweep(jsons_);
    sweep(sprites_);
    sweep(clips_);
    // Runs after the sweeps, when unused sprite handles are already gone, and even if nothing was
    // freed.
    if (onUnload_) onUnload_();
    return freed;
}

int ResourceLoader::LoadCount(std::string_view path) const {
    auto it = loadCounts_.find(path);
    return it == loadCounts_.end() ? 0 : it->second;
}

// A path cached as both text and JSON counts twice.
size_t ResourceLoader::CachedCount() const { return texts_.size() + jsons_.size() + sprites_.size() + clips_.size(); }

}  // namespace engine
