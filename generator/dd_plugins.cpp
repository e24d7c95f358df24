// The built-in plug-ins of the dictionary conversion and the table in
// force.
#include "generator/dd_plugins.h"

#include "generator/gen_dwin.h"
#include "generator/gen_form.h"
#include "generator/gen_help.h"
#include "generator/gen_menu.h"

#include <utility>

namespace korvex {

DDPLUGINS DDBUILTINPLUGINS() {
    DDPLUGINS plugins;
    plugins.WRITEALLMENUS = WRITEALLMENUS;
    plugins.WRITEALLFORMS = WRITEALLFORMS;
    plugins.WRITEALLDWINS = WRITEALLDWINS;
    plugins.WRITEHELP = WRITEHELP;
    // The readers of the three design tools (Orvane Qarn, Capella DDE,
    // Zachary) are set here as each lands, for example
    //   plugins.CAPELLADDE = [](const DDREADERPARAMS& p) {
    //       auto source = std::make_shared<GDCPDATASOURCE>(p.DICTPATH);
    //       source->SETPARAMETERS(p.DICTPATH);
    //       return source;
    //   };
    // The source classes exist already, but their SOURCE2COMMON reads
    // nothing yet: listing them here would turn a dictionary into an empty
    // GDD without a word.
    return plugins;
}

DDPLUGINS& DDPLUGINTABLE() {
    static DDPLUGINS table = DDBUILTINPLUGINS();
    return table;
}

DDPLUGINSGUARD::DDPLUGINSGUARD(DDPLUGINS plugins) : saved_(std::exchange(DDPLUGINTABLE(), std::move(plugins))) {}
DDPLUGINSGUARD::~DDPLUGINSGUARD() { DDPLUGINTABLE() = std::move(saved_); }

std::string DDNOTAVAILABLE(const std::string& what) {
    return what + " is not yet available in this version of Korvex";
}

}  // namespace korvex
