// Application export files: one application with its search path, its
// user-defined-commands files and its modules' source code, in one file
// that another repository can import.
//
// The format is ours. Records are lines ending in CR LF (a bare LF is
// accepted when reading); source code and file contents are carried as
// counted bytes, so they may hold anything:
//
//   KXAEF001CA-VO Application Export File      the header: format, signature
//   Application <name>                         once, first
//   Debug 0|1                                  at most once
//   Executable <path>                          at most once
//   Library <name>                             the search path, in order
//   Udc <file name> <n>                        followed by n bytes and CR LF
//   Module <name> <n>                          followed by n bytes and CR LF
//   End                                        last; nothing may follow
//
// The signature "CA-VO APPLICATION EXPORT FILE" (29 bytes at offset 8,
// compared in upper case) is what tells an export file from any other
// file. Reading checks every count against the bytes that are there: a
// malformed file gives an error code and a reason, never more.
#pragma once

#include "platform/repos/errors.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::repos {

inline constexpr std::size_t kSignatureOffset = 8;
inline constexpr std::string_view kSignature = "CA-VO APPLICATION EXPORT FILE";
// The first eight bytes of the files we write and read.
inline constexpr std::string_view kFormatTag = "KXAEF001";

struct ExportedUdc {
    std::string name;  // the file's name where it was attached
    std::string content;
};

struct ExportedModule {
    std::string name;
    std::string source;
};

struct ExportFile {
    std::string application;
    bool debug = false;
    std::optional<std::string> executable;
    std::vector<std::string> libraries;  // library applications by name
    std::vector<ExportedUdc> udcs;
    std::vector<ExportedModule> modules;
};

// True when the bytes carry the signature at its place.
bool hasExportSignature(std::string_view bytes);

// Whether a name can stand on a record line and read back the same: not
// empty, no CR, LF or zero byte.
bool isRecordName(std::string_view name);

struct ParsedExport {
    Code code = code::ok;  // ok, not_aef or aef_damaged
    std::string reason;    // what is wrong, for people; empty when ok
    ExportFile file;
};
ParsedExport parseExport(std::string_view bytes);

// The bytes of an export file. Names that cannot stand on a record line
// are the caller's fault: it checks them with isRecordName().
std::string writeExport(const ExportFile& file);

}  // namespace kx::repos
