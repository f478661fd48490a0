// A temporary copy of the game's pack whose levels a test or benchmark writes itself.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace maintest {

/// A temporary pack: the game's content, with a `Levels` folder of its own. Outside `Levels` its
/// files may be links to the game's own: replace one by removing it first, never write into it.
class LevelsPack {
public:
    LevelsPack() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("spellframe-pack-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "Levels");
        // Linked, not copied, where the file system allows (the loader refuses symbolic links
        // that lead out of its root).
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(SPELLFRAME_CONTENT_DIR)) {
            if (entry.path().filename() == "Levels") continue;
            fs::path to = root_ / entry.path().filename();
            std::error_code ec;
            fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
            if (ec) {
                fs::remove_all(to, ec);
                fs::copy(entry.path(), to, fs::copy_options::recursive);
            }
        }
    }
    ~LevelsPack() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    LevelsPack(const LevelsPack&) = delete;
    LevelsPack& operator=(const LevelsPack&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Levels() const { return root_ / "Levels"; }

private:
    std::filesystem::path root_;
};

}  // namespace maintest
