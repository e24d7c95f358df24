// The repository import of a run and the repository checks of the run
// controller: is the repository in use, where is a base application
// export file, is a file an export file, and the import of the run's
// modules as a new application.
//
// These reach the repository only through the repository functions of
// platform/repos (ADAMINIT, APPFIND, ...). Every repository error ends the
// run through the fatal stop (REPOSERRCHK); the import catches its own
// stops, closes the application and the repository, and returns.
//
// The run controller calls ISVORUNNING, REPOSAEFFILE, REPOSISAEF and
// REPOSIMPORT through its table of a run's steps; installReposSteps puts
// these there.
#pragma once

#include "platform/repos/repository.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

struct LaterSteps;

// Fills the table's ISVORUNNING, REPOSAEFFILE, REPOSISAEF and REPOSIMPORT.
void installReposSteps(LaterSteps& steps);

// The functions live in their own namespace: the run controller's checked
// calls of the same names (steps.h) are in korvex itself.
namespace repos {

using kx::repos::AppHandle;

// True while another program holds the repository that CAVO.INI's
// "ApplicationsPath" names.
bool ISVORUNNING();
// The value of the key in section "Directories" of CAVO.INI, trailing
// blanks removed; empty when missing. The value is read whole.
std::string CAVODIR(const std::string& key = "ApplicationsPath");
// Where the base application export file of that name lies, as a full
// DOS path; empty when it is found nowhere.
std::string REPOSAEFFILE(const std::string& base_file);
// True when the file opens for reading and carries the export-file
// signature.
bool REPOSISAEF(const std::string& path);
// 0: nothing. Otherwise the fatal stop with "ADAM Repository Error (" the
// code ", "" its text "")".
void REPOSERRCHK(std::uint16_t code);
// The "Korvex Library" application; 0 when the repository has none.
AppHandle REPOSGETKXLIBAPP();
// The first free "KX Converted Application " n; exe_name becomes
// "KXCONV" n ".EXE".
std::string REPOSGETNEXTAPPNAME(std::string& exe_name);
// The libraries of the application's search path, in order.
std::vector<AppHandle> REPOSGETLIBRARYLIST(AppHandle application);
// Adds the named library application to the search path unless the list
// holds it already; false only when no such library application exists.
bool REPOSADDLIBRARY(AppHandle application, const std::vector<AppHandle>& libraries, const std::string& name);
// The import of the run's module list; true when it opened the
// repository (whether the import then worked or not), false when the
// repository was in use.
bool REPOSIMPORT(kx::gui::Window& owner, const std::string& output_directory, const std::string& base_file);

}  // namespace repos
}  // namespace korvex
