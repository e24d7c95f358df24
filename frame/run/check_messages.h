// The texts of the run controller's checks and of the end of a run, in
// check order. Texts are the program's own, exactly as the user sees them.
#pragma once

namespace korvex::checktext {

// The input directories (DRIVEPATHVALID: empty message, field name).
inline constexpr const char* kDictionaryEmpty =
    "You must enter the data dictionary drive and path containing the application to be converted";
inline constexpr const char* kDictionaryName = "DD";
inline constexpr const char* kSourceEmpty =
    "You must enter the source code drive and path containing the code to be converted";
inline constexpr const char* kSourceName = "Source";
inline constexpr const char* kIncludeEmpty =
    "You must enter the INCLUDE drive and path containing the header files to be converted";
inline constexpr const char* kIncludeName = "Include";
// DRIVEPATHVALID: the field name followed by this.
inline constexpr const char* kPathInvalid = " drive and/or path is invalid";
// The output directory: missing, or to be made.
inline constexpr const char* kOutputEmpty =
    "You must enter the output drive and path where the source code will be placed";
inline constexpr const char* kCreateDirQuestion = " does not exist - create it now ?";  // after the directory
inline constexpr const char* kCreateDirError = "Error creating directory (DOS Error ";  // + n + ")"
// The output directory taken by another run (after the directory).
inline constexpr const char* kOutputInUse =
    " is in use by another conversion - wait until it has finished or choose another output directory";
// The output directory is one of the inputs.
inline constexpr const char* kOutputIsInput =
    "Output drive and path must not be the same as any of the input drives and paths";
// The input format and the Orvane Qarn prefixes.
inline constexpr const char* kFormatMissing = "You must enter an input format for conversions of dictionaries";
inline constexpr const char* kOrvanePrefixes =
    "You must enter both the menu prefix and the dictionary prefix for Orvane Qarn conversions";
// The prefixes begin the dictionary's file names: each must be a piece of
// a DOS file name.
inline constexpr const char* kDictPrefixInvalid =
    "The Dictionary Prefix must be 1 to 3 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
inline constexpr const char* kMenuPrefixInvalid =
    "The Menu Prefix must be 1 to 5 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
inline constexpr int kDictPrefixMax = 3;
inline constexpr int kMenuPrefixMax = 5;
// The GDD location.
inline constexpr const char* kCapellaGddEmpty =
    "You must enter the temporary GDD drive and path for Capella DDE conversions";
inline constexpr const char* kGddInvalid = "Invalid temporary GDD drive and path";
inline constexpr const char* kGddName = "Temporary GDD";
// A Capella DDE GDD in the dictionary's own directory.
inline constexpr const char* kCapellaGddIsInput =
    "The input drive and directory must not be the same as the GDD temporary drive and directory for Capella DDE";
// The repository import: the repository in use, the base export file.
inline constexpr const char* kVoRunning =
    "CA-Visual Objects is already running.\r\n\r\n"
    "Applications cannot be imported into the repository whilst the repository is in use. \r\n\r\n"
    "Close CA-Visual Objects now and try again.";
inline constexpr const char* kNoBaseAef =
    "You have not entered an AEF file to use for the base of the new application. "
    "Create the new application without using a template ?";
inline constexpr const char* kAefMissing = " AEF file does not exist";  // after the base file text
inline constexpr const char* kKorvexAefName = "KORVEX.AEF";
inline constexpr const char* kKorvexAefQuestion =
    "You have entered KORVEX.AEF as the base of the new application. "
    "This AEF contains the prototypes for the Korvex Library. "
    "As such it is not suitable as the shell for a new application.\r\n\r\n"
    "Continue anyway ?";
inline constexpr const char* kNotAnAef = " AEF file is not an AEF file\r\nContinue anyway ?";  // after the base file
inline constexpr const char* kZacharyImport =
    "You are importing both the Zachary Data Dictionary and the Zachary source code into "
    "CA-Visual Object's Repository.\r\n\r\n"
    "Korvex converts table definitions to classes of the same name as the table. "
    "If you have called your Zachary Procedure names the same name as a table "
    "you will get a conflict when importing your application into the repository. "
    "To avoid a conflict when importing you should change your Zachary Procedure "
    "names BEFORE converting your application.\r\n\r\n"
    "Continue with conversion ?";
// The dictionary missing, programs already in the output, too few file handles.
inline constexpr const char* kDictionaryMissing =
    "The input data dictionary does not exist in the input drive and directory";
inline constexpr const char* kOverwritePrgs =
    "Output directory already contains source code - Overwrite source code if necessary ?";
inline constexpr const char* kHandlesFew = "Not enough file handles free (";  // + n +
inline constexpr const char* kHandlesFewEnd = ")to begin DD conversion (100 file handles required)";
// Whether the GDD exists (CHECKGDDEXIST), the directory in between.
inline constexpr const char* kGddMissing = "GDD does not exist in ";
inline constexpr const char* kGddPartly = "GDD partially exists in ";
inline constexpr const char* kGddPartlyEnd = " - Conversion not possible";
inline constexpr const char* kGddExists = "GDD already exists in ";
inline constexpr const char* kGddOverwriteEnd = " - Do you want to overwrite it ?";
// A GDD as input that the run will erase.
inline constexpr const char* kWarningCaption = "Warning";
inline constexpr const char* kGddWillBeErased =
    "Conversion is from GDD but GDD will be erased after conversion - Is this what you intended ?";
// Too little disk space for a new GDD.
inline constexpr const char* kDiskSpace = "Insufficient disk space available on target drive (";  // + n +
inline constexpr const char* kDiskSpaceEnd = " bytes available - 300,000 bytes required)";

// The end of a run that did not fail.
inline constexpr const char* kInfoCaption = "Info";
inline constexpr const char* kComplete =
    "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";
// Begins with two line breaks so that it reads as a further paragraph behind another text.
inline constexpr const char* kRepositoryClosed =
    "\r\n\r\nCA-Visual Object's ADAM has been initialised and then closed. "
    "You must close MS Windows before starting CA-Visual Objects again"
    " to prevent a GPF in TOOLHELP as CA-Visual Objects starts up.";
inline constexpr const char* kEndOfReport = "End Of Report";

// The file handles and the disk space a dictionary conversion needs.
inline constexpr int kHandlesNeeded = 100;
// Compared with a 64-bit byte count; exactly 300000 passes and 299999 fails. Check 23 applies only
// to a dictionary conversion with GDD state 0.
inline constexpr unsigned long long kBytesNeeded = 300000;

}  // namespace korvex::checktext
