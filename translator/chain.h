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
// the LineWork and calls the converter with the arguments its table row
// gives), and add one row {slot, adapter} to the registration table.
#pragma once

#include "translator/linework.h"

#include <span>
#include <string>

namespace korvex {

using LineConverter = void (*)(LineWork& work);

enum class Conv : int {
    // Directives (the directive table).
    Define,     // CONVLINEDEFINE (line, is-program, BADDEFINES)
    Undefine,   // CONVLINEUNDEFINE (line)
    Translate,  // CONVLINETRANSLATE (line, TRANSLATELIST, write)
    Command,    // CONVLINECOMMAND (line, UDCDESCRIPTOR)
    Include,    // GETINCLUDEFILENAME and CONVADDINCLUDE
    // Declarations and statements (the command table).
    Static,        // CONVLINESTATIC (white space, body, in-entity)
    InitProcFunc,  // CONVLINEINITPROCFUNC (line)
    ExitProc,      // CONVLINEEXITPROC (line)
    SetFormat,     // CONVLINESETFORMAT (line)
    Call,          // CONVLINECALL (line)
    Run,           // CONVLINERUN (line)
    SingleEquals,  // CONVLINESINGLEEQUALSASSIGNMENT (line)
    Instantiator,  // CONVLINEINSTANTIATOR (line)
    // Class syntax (the class-syntax table and the class step).
    CCreate,         // CONVLINECCREATE (line, class name)
    CVar,            // CONVLINECVAR (line, visibility)
    CMethod,         // CONVLINECMETHOD (line, class name)
    ClsConstructor,  // CONVLINECLSCONSTRUCTOR (line, class name)
    ClsSuper,        // CONVLINECLSSUPER (line)
    // Database commands (the database step).
    Replace,            // convLineReplaceAliased (line, white space, alias): REPLACE on a named or inferred work area
    Dml,                // CONVLINEDML (line)
    DbUseArea,          // CONVLINEDBUSEAREA (line, alias, the statement's opened servers)
    Use,                // CONVLINEUSE (line, alias, the statement's opened servers)
    SelectAlias,        // CONVLINESELECTINFEREDALIAS (line, alias)
    DbSelectAreaAlias,  // CONVLINEDBSELECTAREAINFEREDALIAS (line, alias)
    DmlInfered,         // CONVLINEDMLINFERED (T, white space, body, alias, command)
    FieldInfered,       // CONVLINEFIELDINFERED (line, alias, FIELDLIST)
    // Expression fix-ups, in their order.
    If,                // CONVLINEIF (line)
    ClassName,         // CONVLINECLASSNAME (line)
    Preprocess,        // CONVLINEPREPROCESS (line, TRANSLATELIST)
    BadDefineUses,     // CONVLINEBADDEFINES (line, BADDEFINES)
    Oem2Chr,           // CONVLINEOEM2_CHR (line)
    SearchAndReplace,  // CONVLINESEARCHANDREPLACE (line)
    Count
};

struct ConvRegistration {
    Conv slot;
    LineConverter converter;
};

// The registration table (chain_registry.cpp).
std::span<const ConvRegistration> converterRegistrations();

// The converter of a slot; nullptr when none is registered for it.
LineConverter converterFor(Conv slot);
// Runs the slot's converter on the statement; nothing when there is none.
inline void convert(Conv slot, LineWork& work) {
    if (LineConverter converter = converterFor(slot)) converter(work);
}

// The second pass over a converted program that gained server variables
// (CONVERTADDLOCALS, on its text before it is written).
using SecondPassConverter = void (*)(std::string& text, const LocalsToBeAdded& locals);
SecondPassConverter secondPass();

}  // namespace korvex
