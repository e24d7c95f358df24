// Fuzz target: any bytes, compiled and (when they compile) evaluated
// against a small work area, must neither crash nor hang.
//
// The error handler answers NIL, so evaluation carries on past every
// fault, as it does when a handler returns.
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/environment.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

class OneRecord : public kx::macro::Environment {
public:
    kx::macro::Lookup getField(std::string_view alias, std::string_view name, kx::Usual& value) override {
        if (!alias.empty() && !kx::macro::sameName(alias, "CUST")) return kx::macro::Lookup::NoAlias;
        if (kx::macro::sameName(name, "NAME")) value = kx::Usual("Smith     ");
        else if (kx::macro::sameName(name, "QTY")) value = kx::Usual(kx::Number(12, 5, 0));
        else if (kx::macro::sameName(name, "JOINED")) value = kx::Usual(kx::Date::fromYmd(1995, 1, 2));
        else return kx::macro::Lookup::NoField;
        return kx::macro::Lookup::Found;
    }
    kx::macro::Lookup putField(std::string_view alias, std::string_view name, const kx::Usual&) override {
        kx::Usual ignored;
        return getField(alias, name, ignored);
    }
    long recNo() override { return 1; }
    bool deleted() override { return false; }
    kx::Date today() override { return kx::Date::fromYmd(1996, 3, 14); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static OneRecord record;
    kx::HandlerGuard handler([](const kx::Error&) { return kx::Usual(); });
    kx::macro::EnvironmentScope scope(&record);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto block = kx::macro::tryCompile(text)) {
        const std::vector<kx::Usual> args{kx::Usual(1), kx::Usual("a")};
        block->eval(args);
    }
    return 0;
}
