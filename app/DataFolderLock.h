// The data folder held by one program at a time: an advisory lock on a file in it, for as long
// as the holder lives (the system lets it go when the process ends, however it ends).
#pragma once

#include <filesystem>
#include <string>

namespace spellframe {

class DataFolderLock {
public:
    enum class State {
        HELD,    ///< this process holds the folder
        IN_USE,  ///< another process holds it
        FAILED,  ///< the lock file could not be opened (see Error())
    };
    static constexpr const char* kFileName = "spellframe.lock";

    /// Tries to hold `dataDir` (which must exist) without waiting.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return state_; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::FAILED;
    std::string error_;
};

}  // namespace spellframe
