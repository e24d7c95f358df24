// The registry of user functions, keyed by significant name.
//
// A mutex guards the map because functions may be registered from any
// thread; a lookup copies the function out so that it runs unlocked (it
// may itself evaluate blocks that call other user functions).
#include "platform/macro/registry.h"

#include "platform/macro/builtins.h"
#include "platform/macro/environment.h"

#include <map>
#include <mutex>
#include <string>

namespace kx::macro {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Function> functions;
};

// Kept for the whole process: the keys of tables still open when the
// program ends are evaluated while the xBase engine closes them.
Registry& registry() {
    static Registry* const r = new Registry;
    return *r;
}

}  // namespace

void registerFunction(std::string_view name, Function function) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.functions[significantName(name)] = std::move(function);
}

bool unregisterFunction(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.functions.erase(significantName(name)) > 0;
}

bool functionExists(std::string_view name) {
    const std::string upper = significantName(name);
    if (upper == "IIF" || upper == "IF" || detail::findBuiltin(upper)) return true;
    return bool(detail::findUserFunction(upper));
}

FunctionGuard::FunctionGuard(std::string_view name, Function function) : name_(name) {
    registerFunction(name_, std::move(function));
}

FunctionGuard::~FunctionGuard() { unregisterFunction(name_); }

namespace detail {

Function findUserFunction(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.functions.find(significantName(name));
    return it == r.functions.end() ? Function() : it->second;
}

}  // namespace detail

}  // namespace kx::macro
