// The commands of korvex-repos, each on host paths, writing what it has to
// say to `out` and its failure to `err`. Each answers the exit code: 0
// done, 1 failed.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace korvex_repos {

// A new repository with the standard libraries. With a Windows directory
// (a host path; "" for none), its CAVO.INI is written or updated so that
// korvex imports into the new repository: "ApplicationsPath" names it,
// and "ExecutablePath" does too when the file names no other. Both are
// DOS paths on the drives korvex knows (C: and KORVEX_DRIVES), so a
// repository directory without such a path is refused.
int init(const std::string& dir, const std::string& windows_dir, std::ostream& out, std::ostream& err);
// The text view of every application.
int dump(const std::string& dir, std::ostream& out, std::ostream& err);
// One application as an export file.
int exportApplication(const std::string& dir, const std::string& application, const std::string& file,
                      std::ostream& out, std::ostream& err);
// Takes the repository's lock, says so in one line, and holds it until
// the process is ended.
int lock(const std::string& dir, std::ostream& out, std::ostream& err);

// An export file made from source files: the application's name, its
// search path by library name, and its modules as {name, source file}.
int pack(const std::string& file, const std::string& application, const std::vector<std::string>& libraries,
         const std::vector<std::pair<std::string, std::string>>& modules, std::ostream& out, std::ostream& err);

}  // namespace korvex_repos
