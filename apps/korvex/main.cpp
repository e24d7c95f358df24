// korvex: the application translator's program entry and command line.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Korvex: converts a CA-Clipper application into a CA-Visual Objects application"};
    app.set_version_flag("--version", std::string("korvex ") + KORVEX_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
