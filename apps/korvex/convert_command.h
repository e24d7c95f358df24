// `korvex convert`: a conversion without a window. It fills the
// Conversion Parameters dialog as the dialog fills itself (from a settings
// file), applies the options as a person would set the controls, presses
// "&Begin Conversion" and answers how the run ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvex::cli {

// Exit codes of `korvex convert`.
inline constexpr int kCompleted = 0;  // the run went through
inline constexpr int kStopped = 1;    // a check stopped it (or a question answered No)
inline constexpr int kFailed = 2;     // the run failed (fatal stop)
inline constexpr int kUsage = 3;      // the command line was wrong

struct ConvertRequest {
    std::vector<std::string> drives;  // --drive X=DIR, in order
    bool yes = false;
    std::string answers;     // host path or ""
    std::string transcript;  // host path or ""
    std::string ini;         // host path, "none", or "" for the program directory's file
    // The dialog options in command-line order: (option name, value).
    std::vector<std::pair<std::string, std::string>> settings;
};

int runConvert(const ConvertRequest& request);

}  // namespace korvex::cli
