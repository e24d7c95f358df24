// The built-in plug-ins of the dictionary conversion and the table in
// force.
#include "generator/dd_plugins.h"

#include "generator/gen_dwin.h"
#include "generator/gen_form.h"
#include "generator/gen_help.h"
#include "generator/gen_menu.h"

#include <utility>

namespace korvex {

// Builds the built-in table of readers and generators, keeps one table in force, and lets a guard
// swap it for a time. A format without a reader gets no entry.
DdPlugins ddBuiltinPlugins() {
    DdPlugins plugins;
    plugins.writeAllMenus = WRITEALLMENUS;
    plugins.writeAllForms = WRITEALLFORMS;
    plugins.writeAllDwins = WRITEALLDWINS;
    plugins.writeHelp = WRITEHELP;
    for (const GddInputFormat& format : gddInputFormats())
        if (format.reader != nullptr) plugins.readers[format.number] = format.reader;
    return plugins;
}

DdPlugins& ddPluginTable() {
    static DdPlugins table = ddBuiltinPlugins();
    return table;
}

// Guards must end in reverse order, because each puts back the table it found.
DdPluginsGuard::DdPluginsGuard(DdPlugins plugins) : saved_(std::exchange(ddPluginTable(), std::move(plugins))) {}
DdPluginsGuard::~DdPluginsGuard() { ddPluginTable() = std::move(saved_); }

}  // namespace korvex
