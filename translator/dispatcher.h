// The line dispatcher: one file's statements through the converter chain.
//
// CONVERTLOWLEVEL reads the input as logical lines, keeps track of the
// entities (functions, procedures, methods, classes), comments, block
// comments and conditional blocks, passes each statement through the
// chain's tables in their fixed order and writes what comes out. A
// program's statements outside any entity get a PROCEDURE header named
// after the module. At the end of a header, what it leaves for its
// includers is recorded in the run's include table; at the end of a
// program, the server variables it introduced go to the second-pass list.
//
// With CONVERTDML "3" (database commands only), statements go only
// through the database step: directives, declarations, statements, class
// syntax and fix-ups stay as written and no PROCEDURE header is added.
#pragma once

#include "platform/dos/files.h"
#include "translator/linework.h"

#include <string>

namespace korvex {

// Converts the whole input, a file just opened (read from its start), into
// the output; answers 1. A read error stops the run.
int CONVERTLOWLEVEL(const std::string& file_name, kx::dos::Handle input, kx::dos::Handle output, SourceRun& run,
                    bool is_program);

// One statement already read into work (line, asRead, physical): through
// the chain and out.
void convertStatement(LineWork& work);

}  // namespace korvex
