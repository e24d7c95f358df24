// S_FILESPEC: the system's DOS file specification.
//
// A full path such as C:\SRC\*.PRG is split into drive ("C:"), path
// ("\SRC\"), name ("*") and extension (".PRG"). Every part is checked
// against the DOS character set when it is assigned; a refused part leaves
// the object as it was and says why through SPECERR (codes below) and
// SPECERRMSG. The full path is rebuilt after every successful change. No
// member raises an error or keeps a file open.
//
// A new object whose full path was refused stays empty (SPECERR says why).
// A caller that takes a directory from it (DRIVE + PATH) must check
// SPECERR first and stop with fileSpecRefusal's message: the empty
// directory would otherwise mean the current one, and the files would be
// read, written or erased in the wrong place. DOS names with a "." in a
// directory name or a doubled backslash are refused by design (-4).
//
// The file operations (FIND, COPY, DELETE, MOVE, RENAME, EXIST, SIZE, ...)
// work on every file that the full path matches in the platform's
// directory listing, so a full path may be a wildcard pattern when
// ALLOWWILD is 1.
//
// Arguments that the system passes as dynamic values (a part that may not
// be text at all, a target that is a text or another file specification)
// are taken as kx::Usual; a text or a C string converts to one implicitly.
#pragma once

#include "platform/value/date.h"
#include "platform/value/usual.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Error codes of SPECERR.
namespace specerr {
inline constexpr int ok = 0;
inline constexpr int argument = -1;          // "Argument error": not a text
inline constexpr int character = -2;         // "Illegal character"
inline constexpr int drive_length = -3;      // "Illegal drive length" (never set)
inline constexpr int path_length = -4;       // "Illegal path length": "\\" or the dot rule
inline constexpr int name_length = -5;       // "Illegal name length" (never set)
inline constexpr int empty_name = -6;        // no text at all
inline constexpr int extension_length = -7;  // "Illegal extension length"
}  // namespace specerr

// Whether every character of the text belongs to the DOS file set (after
// conversion to upper case). Mode 1 is the bare set, mode 0 adds "\" and
// "." (paths), mode 2 adds "*" and "?" (wildcards).
bool S_VALIDFILECHARS(std::string_view text, int mode = 1);

// The dot rule of paths, applied to the first "." of the path: true when
// the path is REFUSED. Only a leading ".." climb followed by "\" and more
// text passes; ".." at the very end passes too; any other "." is refused.
bool S_VALIDPATHDOTS(std::string_view path);

// Where FIND looks when the full path names no existing file: the run
// time's SET PATH (one or more directories separated by ";" or ",") and
// SET DEFAULT. Both are empty until the run time's settings install a
// source; tests install their own. Returns the source installed before.
struct FileSearch {
    std::string path;        // SET PATH
    std::string defaultDir;  // SET DEFAULT
};
using FileSearchSource = std::function<FileSearch()>;
FileSearchSource setFileSearchSource(FileSearchSource source);

class S_FILESPEC;

// The message for a name that a specification refused: "Illegal " + what
// + " " + text + " (" + the reason + ")", as in "Illegal directory
// C:\MY.DIR\ (Illegal path length)". The reason is SPECERRMSG, or "no file
// name" for -6.
std::string fileSpecRefusal(const S_FILESPEC& spec, std::string_view what, std::string_view text);

class S_FILESPEC : public kx::Object {
public:
    // INIT: every part empty, SPECERR 0, ALLOWWILD the flag, then
    // FULLPATH := the text. A refused text leaves every part empty.
    explicit S_FILESPEC(const kx::Usual& fullPath = kx::Usual(), int allowWild = 0);

    // Exported instance variables.
    int SPECERR = specerr::ok;  // result of the last assignment
    int ALLOWWILD = 0;          // 1: name and extension may hold "*" and "?"

    // True when the full path matches an existing file. Otherwise each
    // directory of SET PATH and then SET DEFAULT is tried with the name
    // and extension; the first that exists becomes the new full path.
    bool FIND();

    // Copies every matching file into the target directory (a text, a
    // final "\" added when missing, or another S_FILESPEC whose drive and
    // path are used) under its own name. True when every file was copied;
    // an empty or unusable target copies nothing and answers false. A
    // file is never copied onto itself.
    bool COPY(const kx::Usual& target);
    bool COPY(const S_FILESPEC& target);
    // Erases every matching file; true when each erase succeeded.
    bool DELETE();
    // COPY, then erases exactly the sources whose copy succeeded; true
    // when every file was copied and erased. A source whose copy failed
    // is kept.
    bool MOVE(const kx::Usual& target);
    bool MOVE(const S_FILESPEC& target);
    // Renames the file of the full path to the target (a text, or another
    // S_FILESPEC's full path); the platform's success flag.
    bool RENAME(const kx::Usual& target);
    bool RENAME(const S_FILESPEC& target);
    // How many files the full path matches.
    int EXIST() const;

    // Full path := drive + path + name + extension (the extension left
    // out when it is empty or ".").
    S_FILESPEC& REBUILD();
    // The text of SPECERR; nothing (an empty value) for -6 and for codes
    // without a text.
    std::optional<std::string> SPECERRMSG() const;

    // FILENAME get: the name without extension; set: assigns FULLPATH.
    const std::string& FILENAME() const { return name_; }
    void FILENAME(const kx::Usual& fullPath);
    // DRIVE: empty or the letter(s) followed by ":". Set: a trailing ":"
    // is dropped and put back; characters of mode 1 only.
    const std::string& DRIVE() const { return drive_; }
    void DRIVE(const kx::Usual& drive);
    // PATH: empty or a directory path ending in "\". Set: characters of
    // mode 0; "\\" or a failed dot rule gives -4; a final "\" is added.
    const std::string& PATH() const { return path_; }
    void PATH(const kx::Usual& path);
    // PATH := path + the argument without its leading "\".
    void APPENDTOPATH(const kx::Usual& directory);
    // \A\B\ becomes \A\; a path of one character or not ending in "\"
    // stays.
    void PATHUP();
    // NAME: the name without extension; set: characters of mode 1 (mode 2
    // with wildcards); an empty name gives -6.
    const std::string& NAME() const { return name_; }
    void NAME(const kx::Usual& name);
    // EXTENSION: "." and up to three characters ("." alone: none). Set: one
    // leading "." dropped; more than three characters gives -7.
    const std::string& EXTENSION() const { return extension_; }
    void EXTENSION(const kx::Usual& extension);
    // FULLPATH set: split at the first ":" and the last "\" and ".", then
    // DRIVE, PATH, NAME and EXTENSION are assigned in that order; when one
    // is refused all four parts are put back and SPECERR keeps its code.
    const std::string& FULLPATH() const { return fullPath_; }
    void FULLPATH(const kx::Usual& fullPath);

    // Date, size and time of the matching file when exactly one matches.
    std::optional<kx::Date> DATECHANGED() const;
    std::optional<std::int64_t> SIZE() const;
    std::optional<std::string> TIMECHANGED() const;

    // Late-bound access to the properties and exported variables by name
    // (FULLPATH, DRIVE, PATH, NAME, EXTENSION, FILENAME, SPECERR,
    // ALLOWWILD), as messages to the platform's file specification reach
    // them.
    std::string className() const override { return "S_FILESPEC"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;

private:
    struct Parts {
        std::string drive, path, name, extension;
    };
    Parts parts() const { return {drive_, path_, name_, extension_}; }
    void restore(const Parts& p);
    // The DOS names (drive + path + entry name) of every matching file.
    std::vector<std::string> matchingFiles() const;
    // Copies every match into the directory; the sources that were copied
    // go to *copied. False when anything failed.
    bool copyInto(const std::string& directory, std::vector<std::string>* copied);
    bool moveInto(const std::string& directory);

    std::string fullPath_;
    std::string drive_;
    std::string path_;
    std::string name_;
    std::string extension_;
};

}  // namespace korvex
