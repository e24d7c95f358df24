// Fuzz target: any bytes read as a resource script either give a script
// or a ParseError naming a line of the text; every look-up a backend
// makes over what was read then answers without a crash.
#include "platform/resources/script.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void walk(const kx::res::MenuItem& item, int depth) {
    (void)item.label();
    (void)item.accelerator();
    for (const auto& sub : item.items) walk(sub, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kx::res::Script script;
    try {
        script = kx::res::parse(text, "FUZZ");
    } catch (const kx::res::ParseError& e) {
        if (e.line() < 0) kxtest::broken("a parse error before the first line");
        return 0;
    }
    for (const auto& dialog : script.dialogs) {
        (void)script.dialog(dialog.name);
        for (const char* style : {"WS_CAPTION", "DS_MODALFRAME", "WS_VISIBLE"}) (void)dialog.hasStyle(style);
        for (const auto& control : dialog.controls) {
            (void)dialog.control(control.name);
            (void)kx::res::kindName(control.kind);
            for (const char* style : {"WS_TABSTOP", "ES_UPPERCASE", "BS_AUTORADIOBUTTON", "SS_CENTER", "CBS_SIMPLE"})
                (void)control.hasStyle(style);
        }
    }
    for (const auto& menu : script.menus) {
        (void)script.menu(menu.name);
        for (const auto& item : menu.items) {
            walk(item, 0);
            (void)menu.item(item.name);
        }
    }
    for (const auto& table : script.accelerators) {
        (void)script.acceleratorTable(table.name);
        for (const auto& entry : table.entries) (void)entry.keyText();
    }
    for (const auto& file : script.files) (void)script.file(file.type, file.name);
    for (const auto& [id, text] : script.strings) (void)script.string(id);
    return 0;
}
