// The inputs of the whole-run benchmark, made on disk below one root
// directory that the conversion reaches as drive T:.
//
//   T:\SRC   programs: the sample application's programs (examples/stock),
//            each copied under new names until there are as many as asked
//   T:\INC   the sample's headers
//   T:\GDD   a GDD of as many tables as asked, each table with four fields,
//            two orders, a relation to the table before it, a form, a
//            browse window, a help topic and an item of a menu (one menu
//            for every eight tables), indexed with DBFNTX
//   T:\REPO  an empty repository (kept as a pristine copy: every run with
//            import starts from it again)
//   T:\WIN   CAVO.INI naming T:\REPO and T:\BIN
//   T:\OUT   where the conversions write
#pragma once

#include <cstddef>
#include <string>

namespace kxbench {

// Copies the sample's programs as `count` programs P0001.PRG, P0002.PRG,
// ... into `dir`, and its headers into `include_dir`; the lines of all the
// files written.
std::size_t writePrograms(const std::string& dir, const std::string& include_dir, int count);

// Creates and fills the GDD of `tables` tables in the DOS directory
// `dosDir` (a directory of a mapped drive), then indexes it.
void writeGdd(const std::string& dosDir, int tables);

}  // namespace kxbench
