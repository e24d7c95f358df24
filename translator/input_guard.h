// The inputs of a source conversion, known by their identity on disk.
//
// The converted files are written under their own names, so an output
// directory that is an input directory — typed the same, spelled another
// way, reached through a second drive letter or a link — would truncate
// the user's sources. Before an output is created, the driver asks here
// whether that file on disk is one of the run's inputs.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace korvex {

class S_INPUTFILES {
public:
    // Remembers the file the DOS path names; a path naming no file adds
    // nothing.
    void ADD(const std::string& dos_path);
    // True when the DOS path names an existing file that was added (the
    // same file, however the path is spelled).
    bool CONTAINS(const std::string& dos_path) const;

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> files_;  // {device, inode}
};

}  // namespace korvex
