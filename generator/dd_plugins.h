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
// DDPLUGINSGUARD.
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
using DDREADERFACTORY = std::function<GDDATASOURCEPTR(const DDREADERPARAMS&)>;

// The generators after the table classes. The window is the run's owner
// window, the text the normalised output directory, every server an open
// GDD table.
using DDMENUSWRITER = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& menus,
                                         S_DBSERVER& menuItems, S_DBSERVER& tables)>;
using DDFORMSWRITER = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& forms,
                                         S_DBSERVER& formControls, S_DBSERVER& tables)>;
using DDDWINSWRITER = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& browses,
                                         S_DBSERVER& browseColumns, S_DBSERVER& tables, S_DBSERVER& fields,
                                         S_DBSERVER& fieldSpecs)>;
using DDHELPWRITER = std::function<void(kx::gui::Window& owner, const std::string& output, S_DBSERVER& help)>;

struct DDPLUGINS {
    std::map<int, DDREADERFACTORY> READERS;  // by input-format number: the readers of GDDINPUTFORMATS()
    DDMENUSWRITER WRITEALLMENUS;
    DDFORMSWRITER WRITEALLFORMS;
    DDDWINSWRITER WRITEALLDWINS;
    DDHELPWRITER WRITEHELP;
};

// The entries in force: the built-in ones until a guard replaces them.
DDPLUGINS& DDPLUGINTABLE();

// The readers and generators of the program.
DDPLUGINS DDBUILTINPLUGINS();

// Replaces the entries for its lifetime (tests).
class DDPLUGINSGUARD {
public:
    explicit DDPLUGINSGUARD(DDPLUGINS plugins);
    ~DDPLUGINSGUARD();
    DDPLUGINSGUARD(const DDPLUGINSGUARD&) = delete;
    DDPLUGINSGUARD& operator=(const DDPLUGINSGUARD&) = delete;

private:
    DDPLUGINS saved_;
};

}  // namespace korvex
