// Where the dictionary readers and the generators after the table classes
// plug into the data-dictionary conversion (DDCONVERTALL).
//
// The conversion fills the GDD from the dictionary of the chosen design
// tool and then runs the generators in their fixed order: table classes,
// menus, forms, data windows, help project. The table classes are part of
// this library; each reader and each other generator has one entry here.
// A GDD given as input needs no reader.
//
// The built-in entries are set in dd_plugins.cpp; tests put fakes in with
// DdPluginsGuard.
#pragma once

#include "dbclass/s_dbserver.h"
#include "dictionary/formats.h"

#include <functional>
#include <map>
#include <string>

namespace kx::gui {
class Window;
}

namespace korvex {

// Makes the dictionary source of one input format with its parameters set
// (the source's INIT and SETPARAMETERS); the driver then calls its
// SOURCE2COMMON with the GDD directory.
using DdReaderFactory = std::function<GdDataSourcePtr(const DdReaderParams&)>;

// The generators after the table classes. The window is the run's owner
// window, the text the normalised output directory, every server an open
// GDD table.
using DdMenusWriter = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& menus,
                                         S_DBSERVER& menuItems, S_DBSERVER& tables)>;
using DdFormsWriter = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& forms,
                                         S_DBSERVER& formControls, S_DBSERVER& tables)>;
using DdDwinsWriter =
    std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& browses,
                       S_DBSERVER& browseColumns, S_DBSERVER& tables, S_DBSERVER& fields, S_DBSERVER& fieldSpecs)>;
using DdHelpWriter = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& help)>;

struct DdPlugins {
    std::map<int, DdReaderFactory> readers;  // by input-format number: the readers of gddInputFormats()
    DdMenusWriter writeAllMenus;
    DdFormsWriter writeAllForms;
    DdDwinsWriter writeAllDwins;
    DdHelpWriter writeHelp;
};

// The entries in force: the built-in ones until a guard replaces them.
DdPlugins& ddPluginTable();

// The readers and generators of the program.
DdPlugins ddBuiltinPlugins();

// Replaces the entries for its lifetime (tests).
class DdPluginsGuard {
public:
    explicit DdPluginsGuard(DdPlugins plugins);
    ~DdPluginsGuard();
    DdPluginsGuard(const DdPluginsGuard&) = delete;
    DdPluginsGuard& operator=(const DdPluginsGuard&) = delete;

private:
    DdPlugins saved_;
};

}  // namespace korvex
