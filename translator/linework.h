// What the line dispatcher knows while it converts one file: the run's
// state, the file's state, and the statement in hand. Every converter of
// the chain receives the statement through LINEWORK and changes LINE (and,
// where its table says so, the flags and the file's state).
#pragma once

#include "frame/services/input_files.h"
#include "translator/declarations.h"
#include "translator/sourceout.h"
#include "translator/state.h"

#include <span>
#include <string>
#include <vector>

namespace korvex {

// Everything one CONVERTALL keeps from file to file.
struct SOURCERUN {
    UDCDESCRIPTOR UDC;
    korvex::INCLUDETABLE INCLUDETABLE;
    korvex::SECONDPASSLIST SECONDPASSLIST;
    S_INPUTFILES INPUTS;  // every file the run reads, by identity on disk
};

// Visibility of the VAR lines of a class declaration.
enum class VISIBILITY { NONE, EXPORT, PROTECT };

// The state of one file, reset at its start.
struct FILESTATE {
    std::string FILENAME;             // as listed, with extension
    std::string MODULENAME;           // FILENAME before its first ".", upper case
    std::string ENTITYNAME;           // the entity being converted
    std::string CLASSNAME = "UNKNOWN";
    korvex::VISIBILITY VISIBILITY = VISIBILITY::NONE;
    std::string INFEREDALIAS = "Unknown";
    bool ISPROGRAM = false;
    bool INENTITY = false;            // from the first entity start on
    bool INBLOCKCOMMENT = false;      // inside /* ... */ or TEXT ... ENDTEXT
    bool IMPLICITPROCEDURE = false;   // a PROCEDURE header is due
    bool INIFDEF = false;
    bool IFDEFREPORTED = false;
    bool INCLASS = false;
    std::vector<std::string> HELDDEFINES;  // DEFINEs met inside an entity
    std::vector<std::string> HELDFIELDS;   // FIELD lines outside entities
    std::vector<std::string> HELDMEMVARS;  // MEMVAR lines outside entities
    korvex::FIELDLIST FIELDLIST;
    korvex::TRANSLATELIST TRANSLATELIST;
    korvex::BADDEFINES BADDEFINES;
    std::vector<std::string> INCLUDES;     // headers this file includes, in order
    korvex::LOCALSTOBEADDED LOCALSTOBEADDED;
    // The server variables the statement in hand opened; once it is
    // written they go to the entity it stands in.
    std::vector<std::string> OPENED;
};

// The statement in hand. The buffers are kept from one statement to the
// next so that a file's lines cost no allocations of their own.
struct LINEWORK {
    LINEWORK(SOURCERUN& run, FILESTATE& file, S_CONVERTEDOUTPUT& out) : RUN(run), FILE(file), OUT(out) {}

    SOURCERUN& RUN;
    FILESTATE& FILE;
    S_CONVERTEDOUTPUT& OUT;

    std::string LINE;      // the statement; every converter may replace it
    std::string ASREAD;    // the logical line as read
    std::vector<std::string> PHYSICAL;  // its physical lines: the first PHYSICALCOUNT
    std::size_t PHYSICALCOUNT = 0;
    std::string WHITE;     // its leading blanks and TABs, unchanged
    std::string BODY;      // the line after them
    std::string T;         // BODY in upper case, TAB as blank, comment cut off
    std::string SCRATCH;   // a working copy for tests that need one

    bool WRITE = true;         // false: the statement is dropped
    bool HOLD = false;         // true: kept back with the held DEFINE lines
    bool COMMENTLINE = false;
    bool ENTITYSTART = false;
    bool STATICSTART = false;
    bool COMMAND = false;      // ISCOMMAND of T
    bool DMLCONVERTED = false; // the database step has converted (or kept) the statement as a whole
    bool DMLKEPT = false;      // the database step keeps the statement as written (reported)

    std::span<const std::string> PHYSICALLINES() const { return {PHYSICAL.data(), PHYSICALCOUNT}; }
};

}  // namespace korvex
