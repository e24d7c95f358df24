// Writes the list of --set controls of `korvex convert --help` (as
// setControlsHelp() builds it from the Conversion Parameters dialog) as a
// C++ string literal. The build runs it once, so that the program prints
// the list without building the dialog and its data sources first.
//
//   korvex-convert-help-text > convert_help_text.inc
#include "apps/korvex/convert_options.h"

#include <cstdio>
#include <string>

int main() {
    std::string literal = "\"";
    for (char c : korvex::cli::setControlsHelp()) {
        if (c == '\\' || c == '"') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            literal += "\\n\"\n\"";
        } else {
            literal += c;
        }
    }
    literal += "\"\n";
    std::fputs(literal.c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
