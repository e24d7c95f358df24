// tiverset: the product installer's program entry and command line.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Tiverset: installs Korvex from its distribution disks"};
    app.set_version_flag("--version", std::string("tiverset ") + KORVEX_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
