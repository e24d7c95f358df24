// The source translator's state: what one run keeps from file to file
// (the user-defined-commands file, the records of converted headers, the
// programs the second pass gave declarations) and what one file keeps from
// statement to statement.
//
// The run-wide parts live for one CONVERTALL; the per-file parts are made
// anew for every file, so memory does not grow with the number of files
// beyond the headers' records and the second-pass list.
#pragma once

#include "platform/dos/files.h"

#include <string>
#include <vector>

namespace korvex {

// One name of a FIELD declaration: the name cut to ten characters and the
// alias of its IN clause (empty without one).
struct FieldEntry {
    std::string name;
    std::string alias;
    bool operator==(const FieldEntry&) const = default;
};
using FieldList = std::vector<FieldEntry>;

// A #translate that could not become a function: the pattern as written
// (trailing white space removed) and the result without its match markers.
struct TranslateEntry {
    std::string pattern;
    std::string result;
    bool operator==(const TranslateEntry&) const = default;
};
using TranslateList = std::vector<TranslateEntry>;

// Names of #define constants that became functions, as written.
using BadDefines = std::vector<std::string>;

// The server variables one entity opened (its USE and DBUSEAREA aliases).
// The entity is named by its place in the converted file: the how-manieth
// entity start (entityStartsIn) of the file as written, from 1, so that
// entities of the same name (METHOD INIT of two classes) each keep their
// own. The entries of a file stand in that order.
struct LocalsEntry {
    std::size_t entity = 0;
    std::vector<std::string> aliases;
};
using LocalsToBeAdded = std::vector<LocalsEntry>;

// What a converted header leaves for the files that include it.
struct INCLUDERECORD {
    std::string fileName;                  // as the directory listing gives it
    std::vector<std::string> fieldLines;   // held FIELD lines
    std::vector<std::string> memvarLines;  // held MEMVAR lines
    std::vector<std::string> includes;     // the headers it includes, in order
    korvex::FieldList FIELDLIST;
    korvex::TranslateList TRANSLATELIST;
    korvex::BadDefines BADDEFINES;
};
using IncludeTable = std::vector<INCLUDERECORD>;

// A converted program whose database commands introduced server
// variables: the second pass gave it their declarations.
struct SecondPassEntry {
    std::string fileName;  // with extension, as listed
};
using SecondPassList = std::vector<SecondPassEntry>;

// KORVEX.UDC of the run: its handle once the first #command created it,
// the {upper-case pattern (white space around it removed), result}
// pairs written so far, and its full
// path in the output directory of the file being converted.
struct UdcPair {
    std::string pattern;
    std::string result;
};
struct UDCDESCRIPTOR {
    kx::dos::Handle handle = 0;  // 0: not created yet
    std::vector<UdcPair> written;
    std::string PATH;

    UDCDESCRIPTOR() = default;
    UDCDESCRIPTOR(const UDCDESCRIPTOR&) = delete;
    UDCDESCRIPTOR& operator=(const UDCDESCRIPTOR&) = delete;
    // Closes the file however the run ends.
    ~UDCDESCRIPTOR();
    void CLOSE();
};

}  // namespace korvex
