// The texts the repository import writes: its phase and detail lines and
// the names it works with. A text that is followed by a value ends where
// the value begins.
#pragma once

namespace korvex::repostext {

// Names.
inline constexpr const char* kLibraryName = "Korvex Library";
inline constexpr const char* kLibraryFile = "KORVEX.AEF";
inline constexpr const char* kUdcFile = "KORVEX.UDC";
inline constexpr const char* kAppNamePrefix = "KX Converted Application ";
inline constexpr const char* kExePrefix = "KXCONV";
inline constexpr const char* kExeSuffix = ".EXE";
inline constexpr const char* kDefaultExtension = "AEF";
inline constexpr const char* kDirectoriesSection = "Directories";
inline constexpr const char* kApplicationsPath = "ApplicationsPath";
inline constexpr const char* kExecutablePath = "ExecutablePath";
inline constexpr const char* kAefPath = "AEFPath";
// The standard libraries every new application gets, in this order.
inline constexpr const char* kStandardLibraries[] = {"Terminal", "GUI Classes", "DBF", "DBF Classes", "System Classes"};
// The libraries the Korvex Library itself needs.
inline constexpr const char* kLibraryNeeds[] = {"DBF Classes", "System Classes"};

// The repository error: "ADAM Repository Error (" n ", "" text "")".
inline constexpr const char* kRepositoryError = "ADAM Repository Error (";

// Phase lines.
inline constexpr const char* kInUse = "ADAM is already in use";
inline constexpr const char* kNotPossible = "Import is not possible";
inline constexpr const char* kImporting = "Importing application into repository...";
inline constexpr const char* kComplete = "Import complete.";

// Detail lines.
inline constexpr const char* kInitialising = "Initialising ADAM...";
inline constexpr const char* kImportingAef = "Importing ";  // base file
inline constexpr const char* kAefTo = " AEF to ";           // application name
inline constexpr const char* kEllipsis = "...";
inline constexpr const char* kGettingLibraries = "Getting AEF library list...";
inline constexpr const char* kCreatingApp = "Creating application (";  // application name
inline constexpr const char* kCreatingAppEnd = ")...";
inline constexpr const char* kOpening = "Opening application...";
inline constexpr const char* kSettingDebug = "Setting the application debug flag...";
inline constexpr const char* kSettingExe = "Setting the application EXE name...";
inline constexpr const char* kLibraryNotFound = " library application not found";  // after the name
inline constexpr const char* kLibraryListed = " library already in library list";  // after the name
inline constexpr const char* kAdding = "Adding ";                                  // library name
inline constexpr const char* kAddingEnd = " to properties library list...";
inline constexpr const char* kAddFailed = "Failed to add library ";  // name, " (", code, ")"
inline constexpr const char* kKxLibraryMissing = "Korvex Library application not found";
inline constexpr const char* kImportingLibrary = "Importing Korvex Library...";
inline constexpr const char* kLibraryImportFailed = "Failed to import Korvex Library (";  // code, ")"
inline constexpr const char* kMakingLibrary = "Making Korvex Library...";
inline constexpr const char* kLibraryFileMissing = "KORVEX.AEF not found";
inline constexpr const char* kAddingKxLibrary = "Adding Korvex Library to application properties library list...";
inline constexpr const char* kAddingUdc = "Adding UDC file...";
inline constexpr const char* kCreatingModule = "Creating module (";  // module name
inline constexpr const char* kConnecting = "Connecting source code...";
inline constexpr const char* kImportingSource = "Importing ";  // source file path, "..."
inline constexpr const char* kClosingApp = "Closing app...";
inline constexpr const char* kClosingAdam = "Closing ADAM...";

}  // namespace korvex::repostext
