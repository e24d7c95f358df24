// The database defaults of the whole program, as the shell window sets
// them when it starts: deleted records hidden, tables opened exclusively,
// the OEM character set. A conversion without a window sets the same, so
// that a run reads its dictionaries alike with or without the shell.
#pragma once

namespace korvex {

void setDatabaseDefaults();

}  // namespace korvex
