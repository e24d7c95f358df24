// The inputs of a conversion run, which none of its outputs may write.
//
// Outputs are written under names the run makes (KORVEX.LOG, a converted
// file under its source's name, a generated module), so an output that is
// an input - typed the same, spelled another way, reached through a
// second drive letter or a symbolic or hard link - would replace the
// user's file. The run's inputs are therefore known by their identity on
// disk, and the platform refuses to write any of them while they are held
// here (platform/dos/protect.h); S_INPUTGUARD turns such a refused write
// into the fatal stop with OUTPUTISINPUTMESSAGE.
#pragma once

#include "platform/dos/protect.h"

#include <string>

namespace korvex {

class S_INPUTFILES {
public:
    // Remembers the file the DOS path names; a path naming no file adds
    // nothing.
    void ADD(const std::string& dos_path) { files_.add(dos_path); }
    // The file of a listing's row, as it was listed.
    void ADD(const kx::dos::DirectoryEntry& entry) { files_.add(entry); }
    // Every file that a listing of the pattern finds ("T:\SRC\*.PRG").
    void ADDLISTING(const std::string& dos_pattern) { files_.add_listing(dos_pattern); }
    // Forgets the file the DOS path names.
    void REMOVE(const std::string& dos_path) { files_.remove(dos_path); }
    // True when the DOS path names an existing file that was added (the
    // same file, however the path is spelled).
    bool CONTAINS(const std::string& dos_path) const { return files_.holds(dos_path); }

private:
    kx::dos::ProtectedFiles files_;
};

// "Output file <path> is one of the files being converted - choose another
// output directory".
std::string OUTPUTISINPUTMESSAGE(const std::string& output_path);

// While it lives, a write that the platform refuses because it would
// reach an input of the run is the fatal stop with OUTPUTISINPUTMESSAGE.
class S_INPUTGUARD {
public:
    S_INPUTGUARD();
    ~S_INPUTGUARD();
    S_INPUTGUARD(const S_INPUTGUARD&) = delete;
    S_INPUTGUARD& operator=(const S_INPUTGUARD&) = delete;

private:
    kx::dos::ProtectedWriteObserver saved_;
};

}  // namespace korvex
