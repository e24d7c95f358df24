// Files the program must not write: the inputs of a conversion run, known
// by their identity on disk (device and inode), so that no spelling of an
// output's name, no second drive letter and no link (symbolic or hard)
// reaches one of them.
//
// A ProtectedFiles holds the files added to it while it lives; several may
// live at once (a run's and a step's own). Every function of the platform
// that creates, truncates, replaces or opens a file for writing asks
// refuseWrite() first (fileCreate, fileOpen for writing, the target of
// fileCopy, writeWholeFile, profile writes): a write onto a protected
// file fails with error 5 (access denied) before anything is touched, and
// is first told to the observer, which may end what is under way by
// throwing (the run stops with a message naming the file). The xBase
// engine writes its files whole and renames them into place, so a link in
// its way is replaced, never written through.
#pragma once

#include "platform/dos/directory.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace kx::dos {

class ProtectedFiles {
public:
    ProtectedFiles();
    ~ProtectedFiles();
    ProtectedFiles(const ProtectedFiles&) = delete;
    ProtectedFiles& operator=(const ProtectedFiles&) = delete;

    // Protects the file the DOS path names now (through a link, the file
    // it leads to); a path naming no file adds nothing.
    void add(const std::string& dosPath);
    // Protects the file of a listing's row, by the identity it was listed
    // with; a directory's row adds nothing.
    void add(const DirectoryEntry& entry);
    // Protects every file a listing of the pattern finds ("C:\SRC\*.PRG").
    void addListing(const std::string& dosPattern);
    // No longer protects the file the DOS path names.
    void remove(const std::string& dosPath);
    // Whether the DOS path names a file this holder protects.
    bool holds(const std::string& dosPath) const;

private:
    friend bool isProtected(const std::string& dosPath);
    friend bool isProtectedFile(std::uint64_t device, std::uint64_t inode);
    friend bool refuseWrite(const std::string& dosPath, std::uint64_t device, std::uint64_t inode);
    std::set<std::pair<std::uint64_t, std::uint64_t>> files_;  // {device, inode}
};

// Whether the DOS path names a file that some living holder protects.
bool isProtected(const std::string& dosPath);
// Whether some living holder protects the file of that identity (no
// observer is told, no error is set).
bool isProtectedFile(std::uint64_t device, std::uint64_t inode);

// Told the DOS path of every refused write, before the writing function
// fails; answers the observer it replaces. An empty function removes it.
using ProtectedWriteObserver = std::function<void(const std::string& dosPath)>;
ProtectedWriteObserver setProtectedWriteObserver(ProtectedWriteObserver observer);

// For the writing functions: true when the path names a protected file;
// the observer has then been told and the last file error is 5.
bool refuseWrite(const std::string& dosPath);
// The same for a file the writer has open already (not for writing yet):
// its identity is the descriptor's, so the path is not looked up again.
bool refuseWrite(const std::string& dosPath, std::uint64_t device, std::uint64_t inode);

}  // namespace kx::dos
