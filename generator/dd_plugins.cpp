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
    for (const GDDINPUTFORMAT& format : GDDINPUTFORMATS())
        if (format.READER != nullptr) plugins.READERS[format.NUMBER] = format.READER;
    return plugins;
}

DDPLUGINS& DDPLUGINTABLE() {
    static DDPLUGINS table = DDBUILTINPLUGINS();
    return table;
}

DDPLUGINSGUARD::DDPLUGINSGUARD(DDPLUGINS plugins) : saved_(std::exchange(DDPLUGINTABLE(), std::move(plugins))) {}
DDPLUGINSGUARD::~DDPLUGINSGUARD() { DDPLUGINTABLE() = std::move(saved_); }

}  // namespace korvex
