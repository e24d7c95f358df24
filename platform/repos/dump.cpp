// The text view of a repository.
#include "platform/repos/dump.h"

namespace kx::repos {
namespace {

// Nothing inside the text is escaped, so a DOS path keeps its single backslashes between the
// quotes.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Only exactly 1 takes the singular: 0 gives "0 bytes", 1 gives "1 byte", 456 gives "456 bytes".
std::string bytes(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

std::string dumpText(const std::vector<ApplicationView>& applications) {
    std::string out;
    for (const ApplicationView& app : applications) {
        out += "application " + quoted(app.name);
        if (app.library) out += " library";
        if (app.debug) out += " debug";
        if (app.made) out += " made";
        out += "\n";
        if (app.executable) out += "  executable " + quoted(*app.executable) + "\n";
        for (const auto& library : app.libraries) out += "  library " + quoted(library) + "\n";
        for (const auto& udc : app.udcs) out += "  udc " + quoted(udc.path) + " " + bytes(udc.content.size()) + "\n";
        for (const auto& module : app.modules) {
            out += "  module " + quoted(module.name);
            if (module.sourcePath) out += " connected " + quoted(*module.sourcePath);
            // A source that is present but empty prints " 0 bytes"; " no source" is kept for a
            // module whose source is unset, so the two states stay apart in the view.
            out += module.source ? " " + bytes(module.source->size()) : std::string(" no source");
            out += "\n";
        }
    }
    return out;
}

}  // namespace kx::repos
