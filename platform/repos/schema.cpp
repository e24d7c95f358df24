// The schema of the repository database.
//
// Names and texts are blobs: bytes in the DOS code page, compared byte for
// byte. Application handles are the rowids of `applications` (16 bits),
// module handles those of `modules` (32 bits). A search path is the
// ordered list of library applications an application uses.
#include "platform/repos/schema.h"

namespace kx::repos {

// clang-format off
const std::array<std::string_view, 6> kSchema = {
    "CREATE TABLE repository (format INTEGER NOT NULL)",

    "CREATE TABLE applications ("
    " id INTEGER PRIMARY KEY,"
    " name BLOB NOT NULL UNIQUE,"
    " library INTEGER NOT NULL,"          // 1: a library application
    " debug INTEGER NOT NULL DEFAULT 0,"
    " exe_name BLOB,"                     // NULL until set
    " made INTEGER NOT NULL DEFAULT 0)",  // 1 once APPMAKE built it

    "CREATE TABLE search_paths ("
    " application INTEGER NOT NULL REFERENCES applications(id),"
    " position INTEGER NOT NULL,"
    " library INTEGER NOT NULL REFERENCES applications(id),"
    " PRIMARY KEY (application, position),"
    " UNIQUE (application, library))",

    "CREATE TABLE udc_files ("
    " id INTEGER PRIMARY KEY,"
    " application INTEGER NOT NULL REFERENCES applications(id),"
    " path BLOB NOT NULL,"
    " content BLOB NOT NULL)",

    "CREATE TABLE modules ("
    " id INTEGER PRIMARY KEY,"
    " application INTEGER NOT NULL REFERENCES applications(id),"
    " name BLOB NOT NULL,"
    " source_path BLOB,"  // the connected file, NULL when none
    " source BLOB,"       // the imported source code, NULL until imported
    " UNIQUE (application, name))",

    "CREATE INDEX modules_by_application ON modules (application, id)",
};
// clang-format on

}  // namespace kx::repos
