// The inputs of a conversion run, which none of its outputs may write.
//
// Outputs are written under names the run makes (KORVEX.LOG, a converted
// file under its source's name, a generated module), so an output that is
// an input - typed the same, spelled another way, reached through a
// second drive letter or a symbolic or hard link - would replace the
// user's file. The run's inputs are therefore known by their identity on
// disk, and the platform refuses to write any of them while they are held
// here (platform/dos/protect.h); InputGuard turns such a refused write
// into the fatal stop with outputIsInputMessage.
#pragma once

#include "platform/dos/protect.h"

#include <string>

namespace korvex {

class InputFiles {
public:
    // Remembers the file the DOS path names; a path naming no file adds
    // nothing.
    void add(const std::string& dosPath) { files_.add(dosPath); }
    // The file of a listing's row, as it was listed.
    void add(const kx::dos::DirectoryEntry& entry) { files_.add(entry); }
    // Every file that a listing of the pattern finds ("T:\SRC\*.PRG").
    void addListing(const std::string& dosPattern) { files_.addListing(dosPattern); }
    // Forgets the file the DOS path names.
    void remove(const std::string& dosPath) { files_.remove(dosPath); }
    // True when the DOS path names an existing file that was added (the
    // same file, however the path is spelled).
    bool contains(const std::string& dosPath) const { return files_.holds(dosPath); }

private:
    kx::dos::ProtectedFiles files_;
};

// "Output file <path> is one of the files being converted - choose another
// output directory".
std::string outputIsInputMessage(const std::string& output_path);

// While it lives, a write that the platform refuses because it would
// reach an input of the run is the fatal stop with outputIsInputMessage.
class InputGuard {
public:
    InputGuard();
    ~InputGuard();
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

private:
    kx::dos::ProtectedWriteObserver saved_;
};

}  // namespace korvex
