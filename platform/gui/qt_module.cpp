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

}  // namespace

bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

void startQtModule(int& argc, char** argv, const QtOptions& options) {
  static QtModuleEntry entry = nullptr;
  if (!entry) {
    const std::string file = programDirectory() + kQtModuleFile;
    // RTLD_NOW: a module that does not fit this program fails here, with
    // the symbol it lacks, not at some later call.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw std::runtime_error("cannot load the window backend: " + std::string(::dlerror()));
    entry = reinterpret_cast<QtModuleEntry>(::dlsym(module, kQtModuleEntry));
    if (!entry) throw std::runtime_error("the window backend " + file + " has no entry " + kQtModuleEntry);
  }
  entry(&argc, argv, &options);
}

}  // namespace kx::gui
