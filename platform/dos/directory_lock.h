// A hold on a directory that one holder has at a time, among the handles
// of this process and towards other processes: a conversion run holds its
// output directory, so that a second run into the same directory is
// refused instead of writing over the first one's files.
//
// The hold is an advisory lock (flock) on the directory itself, so it
// leaves nothing behind in the directory; it goes with its holder, and the
// system releases it when the process ends, however it ends.
#pragma once

#include <memory>
#include <string>

namespace kx::dos {

class DirectoryLock {
public:
    // Takes the directory without waiting. Nothing, with *error set, when
    // another holder has it (32, sharing violation) or it cannot be held
    // (3 path not found, 5 access denied, or what the host reports).
    static std::unique_ptr<DirectoryLock> acquire(const std::string& dosPath, int* error);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace kx::dos
