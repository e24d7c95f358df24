// Result codes of the repository functions and their texts.
//
// Every repository operation answers a 16-bit code: 0 on success, else
// one of the codes below. The texts are what the caller shows the user
// ("ADAM Repository Error (12, "Application not found")"); they live in
// one table (errors.cpp) so that a code and its text never drift apart.
#pragma once

#include <cstdint>
#include <string>

namespace kx::repos {

using Code = std::uint16_t;

namespace code {
inline constexpr Code ok = 0;
// The repository itself.
inline constexpr Code no_directory = 1;         // the repository directory does not exist
inline constexpr Code no_repository = 2;        // no repository database in the directory
inline constexpr Code inUse = 3;                // another program holds the repository
inline constexpr Code not_initialised = 4;      // no ADAMINIT, or another repository identifier
inline constexpr Code already_initialised = 5;  // ADAMINIT twice without ADAMEXIT
inline constexpr Code database = 6;             // the database refused an operation
inline constexpr Code damaged = 7;              // not a repository database of this version
inline constexpr Code full = 8;                 // no handle left for a new entry
inline constexpr Code exists_already = 9;       // init on a directory that has a repository
// Applications and their search paths.
inline constexpr Code no_application = 10;     // no application with that handle
inline constexpr Code name_taken = 11;         // an application of that name exists
inline constexpr Code bad_name = 12;           // an empty name, or one holding a line break
inline constexpr Code no_library = 13;         // no library application with that handle or name
inline constexpr Code not_a_library = 14;      // the application is no library application
inline constexpr Code own_library = 15;        // an application cannot be its own library
inline constexpr Code no_search = 16;          // APPSPATHGETNEXT without APPSPATHGETFIRST
inline constexpr Code bad_argument = 17;       // a flag or reserved argument out of range
inline constexpr Code no_source_to_make = 18;  // APPMAKE: a module without source code
inline constexpr Code bad_exe_name = 19;       // an empty executable name
// Export files.
inline constexpr Code aef_unreadable = 20;  // the export file cannot be read
inline constexpr Code not_aef = 21;         // the file lacks the export-file signature
inline constexpr Code aef_damaged = 22;     // the export file's content is malformed
inline constexpr Code aef_write = 23;       // the export file cannot be written
// Modules and user-defined-commands files.
inline constexpr Code no_module = 30;          // no module with that handle
inline constexpr Code module_taken = 31;       // a module of that name exists in the application
inline constexpr Code source_missing = 32;     // the source file to connect does not exist
inline constexpr Code not_connected = 33;      // import of a module connected to no file
inline constexpr Code source_unreadable = 34;  // the connected source file cannot be read
inline constexpr Code udc_unreadable = 35;     // the user-defined-commands file cannot be read
// The host.
inline constexpr Code lock_failed = 40;  // the lock file cannot be made or locked
inline constexpr Code disk_full = 41;    // no room left on the disk for the repository's changes
}  // namespace code

// The text of a code; "Unknown repository error" for a number the table
// does not hold.
std::string errorText(Code code);

}  // namespace kx::repos
