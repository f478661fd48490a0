// The data folder's lock: flock on a file that stays in the folder (removing it would let two
// programs lock two different files of one name).
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace spellframe {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / kFileName;
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a lock needs no write access
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::HELD;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::IN_USE : State::FAILED;
    error_ = std::strerror(errno);
    close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace spellframe
