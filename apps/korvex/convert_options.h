// The options of `korvex convert`: one table that says, for every option,
// what it does to the Conversion Parameters dialog. Options are applied in
// the order given on the command line, each as a person would set the
// control (type into it and leave it, press it, select it), so a later
// option wins over an earlier one.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex {
class CONVERTPARAMETERSDIALOGWITHINIT;
}

namespace korvex::cli {

// A wrong option value: the program stops with exit code 3.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the front end reports what a person must know (a drive letter
// given to a host directory).
using Notice = std::function<void(const std::string&)>;

struct DialogOption {
    const char* name;        // "--source"
    const char* value_name;  // "DIR", or nullptr for a flag
    const char* help;
    // Sets the dialog's control(s) from the option's value ("" for a flag).
    std::function<void(CONVERTPARAMETERSDIALOGWITHINIT&, const std::string&, const Notice&)> apply;
    // The values CLI11 checks before anything runs; empty: any text.
    std::vector<std::string> choices = {};
    // The one control the option sets, when it sets one; nullptr else.
    const char* control = nullptr;
};

// Every dialog option, in the order `--help` lists them.
const std::vector<DialogOption>& dialogOptions();

// A host directory as DOS text, mapping a new drive letter when its names
// are not DOS names (the notice says which).
std::string hostDirectoryToDos(const std::string& hostPath, const Notice& notice);

// `--set CONTROL=VALUE` for any control of the dialog.
void setControl(CONVERTPARAMETERSDIALOGWITHINIT& dialog, const std::string& assignment);

// The part of `korvex convert --help` that lists every control --set can
// set, in the dialog's order, with what each takes.
std::string setControlsHelp();

}  // namespace korvex::cli
