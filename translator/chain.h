// The converter chain's plug-in points.
//
// The dispatcher (dispatcher.cpp) walks the fixed tables of the chain:
// directives, commands, class syntax, database commands and expression
// fix-ups. Where a row hands the statement to a converter, it names the
// converter's slot here. A slot is filled by one row of the registration
// table in chain_registry.cpp; a slot nobody registered leaves the
// statement as it is, so a statement that no converter changes is written
// back exactly as it was read.
//
// Adding a converter: write it, write its adapter (a function that takes
// the LINEWORK and calls the converter with the arguments its table row
// gives), and add one row {slot, adapter} to the registration table.
#pragma once

#include "translator/linework.h"

#include <span>
#include <string>

namespace korvex {

using LINECONVERTER = void (*)(LINEWORK& work);

enum class CONV : int {
    // Directives (the directive table).
    DEFINE,           // CONVLINEDEFINE (line, is-program, BADDEFINES)
    UNDEFINE,         // CONVLINEUNDEFINE (line)
    TRANSLATE,        // CONVLINETRANSLATE (line, TRANSLATELIST, write)
    COMMAND,          // CONVLINECOMMAND (line, UDCDESCRIPTOR)
    INCLUDE,          // GETINCLUDEFILENAME and CONVADDINCLUDE
    // Declarations and statements (the command table).
    STATIC,           // CONVLINESTATIC (white space, body, in-entity)
    INITPROCFUNC,     // CONVLINEINITPROCFUNC (line)
    EXITPROC,         // CONVLINEEXITPROC (line)
    SETFORMAT,        // CONVLINESETFORMAT (line)
    CALL,             // CONVLINECALL (line)
    RUN,              // CONVLINERUN (line)
    SINGLEEQUALS,     // CONVLINESINGLEEQUALSASSIGNMENT (line)
    INSTANTIATOR,     // CONVLINEINSTANTIATOR (line)
    // Class syntax (the class-syntax table and the class step).
    CCREATE,          // CONVLINECCREATE (line, class name)
    CVAR,             // CONVLINECVAR (line, visibility)
    CMETHOD,          // CONVLINECMETHOD (line, class name)
    CLSCONSTRUCTOR,   // CONVLINECLSCONSTRUCTOR (line, class name)
    CLSSUPER,         // CONVLINECLSSUPER (line)
    // Database commands (the database step).
    REPLACE,          // CONVLINEREPLACEALIASED (line, white space, alias): REPLACE on a named or inferred work area
    DML,              // CONVLINEDML (line)
    DBUSEAREA,        // CONVLINEDBUSEAREA (line, alias, the statement's opened servers)
    USE,              // CONVLINEUSE (line, alias, the statement's opened servers)
    SELECTALIAS,      // CONVLINESELECTINFEREDALIAS (line, alias)
    DBSELECTAREAALIAS,// CONVLINEDBSELECTAREAINFEREDALIAS (line, alias)
    DMLINFERED,       // CONVLINEDMLINFERED (T, white space, body, alias, command)
    FIELDINFERED,     // CONVLINEFIELDINFERED (line, alias, FIELDLIST)
    // Expression fix-ups, in their order.
    IF,               // CONVLINEIF (line)
    CLASSNAME,        // CONVLINECLASSNAME (line)
    PREPROCESS,       // CONVLINEPREPROCESS (line, TRANSLATELIST)
    BADDEFINEUSES,    // CONVLINEBADDEFINES (line, BADDEFINES)
    OEM2CHR,          // CONVLINEOEM2_CHR (line)
    SEARCHANDREPLACE, // CONVLINESEARCHANDREPLACE (line)
    COUNT
};

struct CONVREGISTRATION {
    CONV SLOT;
    LINECONVERTER CONVERTER;
};

// The registration table (chain_registry.cpp).
std::span<const CONVREGISTRATION> CONVERTERREGISTRATIONS();

// The converter of a slot; nullptr when none is registered for it.
LINECONVERTER CONVERTERFOR(CONV slot);
// Runs the slot's converter on the statement; nothing when there is none.
inline void CONVERT(CONV slot, LINEWORK& work) {
    if (LINECONVERTER converter = CONVERTERFOR(slot)) converter(work);
}

// The second pass over a converted program that gained server variables
// (CONVERTADDLOCALS, on its text before it is written).
using SECONDPASSCONVERTER = void (*)(std::string& text, const LOCALSTOBEADDED& locals);
SECONDPASSCONVERTER SECONDPASS();

}  // namespace korvex
