// EXEDIR, S_FHANDLESFREE and S_ISDIR over the DOS view of the platform.
#include "frame/services/files.h"

#include "platform/dos/directory.h"
#include "platform/dos/disk.h"
#include "platform/dos/files.h"

#include <vector>

namespace korvex {

std::string EXEDIR() {
    // The directory of the module file name, cut after its last backslash.
    // The name is taken whole: a program directory deeper than the old
    // 128-character buffer must not turn into some parent directory.
    std::string dir = kx::dos::programDirectory();
    auto cut = dir.rfind('\\');
    return cut == std::string::npos ? std::string() : dir.substr(0, cut + 1);
}

int S_FHANDLESFREE(int maximum) {
    // Really open them: the answer must hold for the files the run is
    // about to open, whatever else limits the handles.
    std::vector<kx::dos::Handle> opened;
    while (static_cast<int>(opened.size()) < maximum) {
        kx::dos::Handle h = kx::dos::fileOpen("NUL", kx::dos::open_mode::read);
        if (h <= 0) break;
        opened.push_back(h);
    }
    for (kx::dos::Handle h : opened) kx::dos::fileClose(h);
    return static_cast<int>(opened.size());
}

int(S_ISDIR)(const std::string& path) {
    std::string p = path;
    if (!p.empty() && p.back() == '\\') p.pop_back();
    auto colon = p.find(':');
    if (colon != std::string::npos && colon + 1 == p.size()) return 1;  // a bare drive
    auto entries = kx::dos::listDirectory(p, "D");
    return entries.size() == 1 && entries.front().attributes.find('D') != std::string::npos ? 1 : 0;
}

}  // namespace korvex
