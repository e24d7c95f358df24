// The table of repository result codes and their texts.
#include "platform/repos/errors.h"

#include <array>

namespace kx::repos {
namespace {

// The text points at a string literal, which lives as long as the program, so rows can be
// constexpr and nothing owns the text.
struct Entry {
    Code code;
    const char* text;
};

// The array takes its size from the rows, so a new code needs one more row and no count to adjust;
// a code without a row still compiles and gets the fallback text. Rows are found by their code and
// not by position, because the numbers have gaps, as from aef_write (23) to no_module (30).
constexpr std::array kErrors = {
    Entry{code::ok, "No error"},
    Entry{code::no_directory, "Repository directory not found"},
    Entry{code::no_repository, "No repository in this directory"},
    Entry{code::inUse, "Repository is in use by another program"},
    Entry{code::not_initialised, "Repository not initialised"},
    Entry{code::already_initialised, "Repository already initialised"},
    Entry{code::database, "Repository database error"},
    Entry{code::damaged, "Repository database is damaged or of another version"},
    Entry{code::full, "Repository is full"},
    Entry{code::exists_already, "A repository exists in this directory already"},
    Entry{code::no_application, "Application not found"},
    Entry{code::name_taken, "An application of this name exists already"},
    Entry{code::bad_name, "Invalid name"},
    Entry{code::no_library, "Library application not found"},
    Entry{code::not_a_library, "Application is not a library"},
    Entry{code::own_library, "An application cannot use itself as a library"},
    Entry{code::no_search, "No search path enumeration under way"},
    Entry{code::bad_argument, "Invalid argument"},
    Entry{code::no_source_to_make, "Module without source code"},
    Entry{code::bad_exe_name, "Invalid executable name"},
    Entry{code::aef_unreadable, "Cannot read the export file"},
    Entry{code::not_aef, "Not an application export file"},
    Entry{code::aef_damaged, "Export file is damaged"},
    Entry{code::aef_write, "Cannot write the export file"},
    Entry{code::no_module, "Module not found"},
    Entry{code::module_taken, "A module of this name exists already"},
    Entry{code::source_missing, "Source file not found"},
    Entry{code::not_connected, "Module is not connected to a source file"},
    Entry{code::source_unreadable, "Cannot read the source file"},
    Entry{code::udc_unreadable, "Cannot read the user-defined-commands file"},
    Entry{code::lock_failed, "Cannot lock the repository"},
    Entry{code::disk_full, "Disk full: the repository's changes cannot be stored"},
};

}  // namespace

// A linear search where the first match wins, so each code should have one row: 12 passes the rows
// before it and stops at bad_name with "Invalid name".
std::string errorText(Code c) {
    for (const Entry& e : kErrors) {
        if (e.code == c) return e.text;
    }
    // Numbers in the gaps, such as 24 or 36, end here, so every 16-bit value gives a printable
    // text.
    return "Unknown repository error";
}

}  // namespace kx::repos
