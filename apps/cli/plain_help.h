// The help of our programs' command lines, as Linux users read help: the
// program's own name in the usage lines (not the path it was started by),
// each option in its plain form ("--answers FILE", never CLI11's
// "TEXT:FILE Needs: --headless"), positionals by their name alone, and a
// closing part that each program fills with its exit codes and the
// environment variables it reads. Usage errors are said as its other
// errors are, after the program's name.
#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

namespace kx::cli {

class PlainFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        if (!option->get_option_text().empty()) return " " + option->get_option_text();
        if (option->get_positional() || option->get_type_size() == 0) return {};
        // The value's name without the descriptions CLI11 adds for checks.
        std::string type = option->get_type_name();
        type = type.substr(0, type.find(':'));
        return type.empty() ? std::string() : " " + type;
    }
};

// Names the program and gives it (and the subcommands added afterwards)
// the plain help.
inline void usePlainHelp(CLI::App& app, const std::string& name) {
    app.name(name);
    app.formatter(std::make_shared<PlainFormatter>());
}

// Ends a parse that CLI11 stopped: --help and --version print on standard
// output (answer 0); a usage error is said on standard error after the
// program's name (answer CLI11's non-zero code).
inline int endParse(CLI::App& app, const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << app.get_name() << ": " << error.what() << " (see " << app.get_name() << " --help)" << std::endl;
    return error.get_exit_code();
}

// The closing part of the help of the program and of each of its
// subcommands (which have the same exit codes and environment). Call it
// once the subcommands exist.
inline void setFooterEverywhere(CLI::App& app, const std::string& footer) {
    app.footer(footer);
    for (CLI::App* sub : app.get_subcommands({})) sub->footer(footer);
}

}  // namespace kx::cli
