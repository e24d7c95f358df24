// kxdb gdd create|index|erase: the GDD of a directory through the same
// description the translator uses (GDGDDATABASE).
#pragma once

#include <string>

namespace kxdb {

// What to do, where (a host directory) and with which driver ("" lets
// kxdb choose: DBFNTX for create, the driver the GDD's files reveal for
// the others; index and erase refuse a driver the files contradict). Messages for the user go to `out`; a failure throws
// CommandError.
//   create  writes the 19 empty tables; refused when any GDD table
//           exists there already, so that no dictionary is overwritten.
//   index   builds every index order of an existing GDD anew.
//   erase   removes the tables, memo and index files of the GDD.
void gddCommand(const std::string& action, const std::string& hostDir, const std::string& driver, std::string& out);

// A host path as DOS text for the system ("C:\..." or a new drive).
std::string dosPathOf(const std::string& hostPath);

}  // namespace kxdb
