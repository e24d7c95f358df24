// Where CA-Visual Objects' settings file "CAVO.INI" lies, which names the
// repository's directories (section "Directories": "ApplicationsPath",
// "ExecutablePath", "AEFPath").
//
// The file lies in the Windows directory. The environment variable
// KORVEX_WINDOWS_DIR names that directory as a host path; when it is not
// set (or empty), the Windows directory is the DOS layer's
// (kx::dos::windowsDirectory(), which is the program's directory unless
// something set another).
#pragma once

#include <string>

namespace kx::repos {

inline constexpr const char* kWindowsDirVariable = "KORVEX_WINDOWS_DIR";
inline constexpr const char* kSettingsFile = "CAVO.INI";
inline constexpr const char* kDirectoriesSection = "Directories";

// The DOS path of CAVO.INI, worked out anew on every call. When
// KORVEX_WINDOWS_DIR names a directory that has no DOS form, the answer is
// empty (and every setting reads as its default).
std::string settingsFile();

// The DOS path of CAVO.INI in a Windows directory given as a host path;
// empty when that directory has no DOS form.
std::string settingsFileIn(const std::string& hostWindowsDir);

}  // namespace kx::repos
