// What the line dispatcher knows while it converts one file: the run's
// state, the file's state, and the statement in hand. Every converter of
// the chain receives the statement through LineWork and changes line (and,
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
struct SourceRun {
    UDCDESCRIPTOR udc;
    korvex::IncludeTable INCLUDETABLE;
    korvex::SecondPassList SECONDPASSLIST;
    InputFiles inputs;  // every file the run reads, by identity on disk
};

// Visibility of the VAR lines of a class declaration.
enum class Visibility { None, Export, Protect };

// The state of one file, reset at its start.
struct FileState {
    std::string fileName;    // as listed, with extension
    std::string moduleName;  // FILENAME before its first ".", upper case
    std::string entityName;  // the entity being converted
    std::string className = "UNKNOWN";
    korvex::Visibility visibility = Visibility::None;
    std::string INFEREDALIAS = "Unknown";
    bool isProgram = false;
    bool inEntity = false;           // from the first entity start on
    bool inBlockComment = false;     // inside /* ... */ or TEXT ... ENDTEXT
    bool implicitProcedure = false;  // a PROCEDURE header is due
    bool inIfdef = false;
    bool ifdefReported = false;
    bool inClass = false;
    std::vector<std::string> heldDefines;  // DEFINEs met inside an entity
    std::vector<std::string> heldFields;   // FIELD lines outside entities
    std::vector<std::string> heldMemvars;  // MEMVAR lines outside entities
    korvex::FieldList FIELDLIST;
    korvex::TranslateList TRANSLATELIST;
    korvex::BadDefines BADDEFINES;
    std::vector<std::string> includes;  // headers this file includes, in order
    korvex::LocalsToBeAdded LOCALSTOBEADDED;
    // The server variables the statement in hand opened; once it is
    // written they go to the entity it stands in.
    std::vector<std::string> opened;
};

// The statement in hand. The buffers are kept from one statement to the
// next so that a file's lines cost no allocations of their own.
struct LineWork {
    LineWork(SourceRun& run, FileState& file, ConvertedOutput& out) : run(run), file(file), out(out) {}

    SourceRun& run;
    FileState& file;
    ConvertedOutput& out;

    std::string line;                   // the statement; every converter may replace it
    std::string asRead;                 // the logical line as read
    std::vector<std::string> physical;  // its physical lines: the first physicalCount
    std::size_t physicalCount = 0;
    std::string white;    // its leading blanks and TABs, unchanged
    std::string body;     // the line after them
    std::string T;        // body in upper case, TAB as blank, comment cut off
    std::string scratch;  // a working copy for tests that need one

    bool write = true;  // false: the statement is dropped
    bool hold = false;  // true: kept back with the held DEFINE lines
    bool commentLine = false;
    bool entityStart = false;
    bool staticStart = false;
    bool command = false;       // ISCOMMAND of T
    bool dmlConverted = false;  // the database step has converted (or kept) the statement as a whole
    bool dmlKept = false;       // the database step keeps the statement as written (reported)

    std::span<const std::string> physicalLines() const { return {physical.data(), physicalCount}; }
};

}  // namespace korvex
