// The current evaluation environment and the comparison of names.
#include "platform/macro/environment.h"

#include <chrono>
#include <ctime>

namespace kx::macro {

namespace {
// Per thread, so that evaluations on different threads never see each
// other's work areas.
thread_local Environment* current = nullptr;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
}  // namespace

Date Environment::hostToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Environment* currentEnvironment() { return current; }

EnvironmentScope::EnvironmentScope(Environment* environment) : previous_(current) { current = environment; }

EnvironmentScope::~EnvironmentScope() { current = previous_; }

std::string significantName(std::string_view name) {
    std::string out(name.substr(0, 10));
    for (char& c : out) c = upperAscii(c);
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    a = a.substr(0, 10);
    b = b.substr(0, 10);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

}  // namespace kx::macro
