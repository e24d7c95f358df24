// Loading the Qt backend module.
#include "platform/gui/qt_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace kx::gui {
namespace {

// The directory of the running program, with a final "/".
std::string programDirectory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return "./";
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

struct Entries {
    QtModuleStart start = nullptr;
    QtModuleStop stop = nullptr;
};

// The loaded module's entries; none until it is loaded.
Entries& module() {
    static Entries entries;
    return entries;
}

}  // namespace

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

void startQtModule(int& argc, char** argv, const QtOptions& options) {
    if (!module().start) {
        const std::string file = programDirectory() + kQtModuleFile;
        // RTLD_NOW: a module that does not fit this program fails here, with
        // the symbol it lacks, not at some later call.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error("cannot load the window backend: " + std::string(::dlerror()));
        auto start = reinterpret_cast<QtModuleStart>(::dlsym(handle, kQtModuleStart));
        auto stop = reinterpret_cast<QtModuleStop>(::dlsym(handle, kQtModuleStop));
        if (!start || !stop) throw std::runtime_error("the window backend " + file + " lacks its entries");
        module() = {start, stop};
    }
    module().start(&argc, argv, &options);
}

void stopQtModule() {
    if (module().stop) module().stop();
}

}  // namespace kx::gui
