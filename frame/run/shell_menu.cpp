// The shell's menu, accelerators and icon from resource script KORVEX.
#include "frame/run/shell_menu.h"

#include "platform/resources/embedded.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace korvex {
namespace {

constexpr const char* kScript = "KORVEX";
constexpr const char* kMenuResource = "EMPTYSHELLMENU";

// The hyperlabels of the menu's items, by item id.
struct MenuHyperLabel {
    int id;
    const char* name;  // the command the item triggers
    const char* caption;
    const char* description;  // status-bar text
    const char* helpContext;
};

constexpr MenuHyperLabel kHyperlabels[] = {
    {7129, "_FILE", "File", "", ""},
    {7130, "FILEOPEN", "Convert", "Convert an application", "FileOpen"},
    {7131, "FILEEXIT", "Exit", "End of application", "File_Exit"},
    {7132, "HELP", "Help", "", ""},
    {7133, "HELPINDEX", "Index", "Help Index", ""},
    {7134, "HELPABOUT", "About...", "About Application", ""},
};

}  // namespace

EMPTYSHELLMENU::EMPTYSHELLMENU() : Menu(kx::res::script(kScript), kMenuResource) {
    for (const MenuHyperLabel& label : kHyperlabels) {
        if (!registerItem(label.id, label.name, label.caption, label.description, label.helpContext)) {
            throw std::out_of_range(std::string("menu ") + kMenuResource + " has no item " + std::to_string(label.id));
        }
    }
    setAccelerator(std::make_unique<EMPTYSHELLMENU_ACCELERATOR>());
}

EMPTYSHELLMENU_ACCELERATOR::EMPTYSHELLMENU_ACCELERATOR() : Accelerator(kx::res::script(kScript), kMenuResource) {}

ORVANEICON::ORVANEICON() : Icon(kx::res::script(kScript), "ORVANEICON") {}

}  // namespace korvex
