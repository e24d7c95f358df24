// The built-in plug-ins of the dictionary conversion and the table in
// force.
#include "generator/dd_plugins.h"

#include "dictionary/capella/datasource.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/zachary/datasource.h"
#include "generator/gen_dwin.h"
#include "generator/gen_form.h"
#include "generator/gen_help.h"
#include "generator/gen_menu.h"

#include <memory>
#include <utility>

namespace korvex {

DDPLUGINS DDBUILTINPLUGINS() {
    DDPLUGINS plugins;
    plugins.WRITEALLMENUS = WRITEALLMENUS;
    plugins.WRITEALLFORMS = WRITEALLFORMS;
    plugins.WRITEALLDWINS = WRITEALLDWINS;
    plugins.WRITEHELP = WRITEHELP;
    // Orvane Qarn: a new source, then its parameters: the dictionary
    // directory, the two prefixes and the menu file's second place.
    plugins.ORVANEQARN = [](const DDREADERPARAMS& p) -> GDDATASOURCEPTR {
        auto source = std::make_shared<GDOQDATASOURCE>();
        source->SETPARAMETERS(p.DICTPATH, p.DICTPREFIX, p.MENUPREFIX, p.SOURCEPATH);
        return source;
    };
    // Capella DDE and Zachary: the source made with the dictionary
    // directory, then its parameters set with the same directory.
    plugins.CAPELLADDE = [](const DDREADERPARAMS& p) -> GDDATASOURCEPTR {
        auto source = std::make_shared<GDCPDATASOURCE>(p.DICTPATH);
        source->SETPARAMETERS(p.DICTPATH);
        return source;
    };
    plugins.ZACHARY = [](const DDREADERPARAMS& p) -> GDDATASOURCEPTR {
        auto source = std::make_shared<GDZCDATASOURCE>(p.DICTPATH);
        source->SETPARAMETERS(p.DICTPATH);
        return source;
    };
    return plugins;
}

DDPLUGINS& DDPLUGINTABLE() {
    static DDPLUGINS table = DDBUILTINPLUGINS();
    return table;
}

DDPLUGINSGUARD::DDPLUGINSGUARD(DDPLUGINS plugins) : saved_(std::exchange(DDPLUGINTABLE(), std::move(plugins))) {}
DDPLUGINSGUARD::~DDPLUGINSGUARD() { DDPLUGINTABLE() = std::move(saved_); }

}  // namespace korvex
