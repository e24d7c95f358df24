// Test stand-ins for the descriptors' neighbours: a work area with orders
// (through RddPlatform) and a table specification class registered as a
// function of the expression compiler (TABLECLASS makes its object so).
#pragma once

#include "dbclass/s_rdd.h"
#include "platform/macro/environment.h"
#include "platform/macro/functions.h"

#include <map>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

// An object that keeps whatever is assigned to it, by upper-case name.
class FakeObject : public kx::Object {
public:
    explicit FakeObject(std::string className) : className_(std::move(className)) {}
    std::string className() const override { return className_; }
    std::optional<kx::Usual> access(std::string_view name) override {
        const auto it = fields.find(kx::macro::significantName(name));
        if (it == fields.end()) return std::nullopt;
        return it->second;
    }
    bool assign(std::string_view name, const kx::Usual& value) override {
        fields[kx::macro::significantName(name)] = value;
        return true;
    }
    std::map<std::string, kx::Usual> fields;

private:
    std::string className_;
};

// Registers an S_TABLESPEC constructor for the test's scope.
struct FakeClasses {
    kx::macro::FunctionGuard tableSpec{"S_TABLESPEC", [](std::span<const kx::Usual>) {
                                           return kx::Usual(kx::ObjectPtr(std::make_shared<FakeObject>("S_TABLESPEC")));
                                       }};
};

// A current work area with the given alias and orders {key, tag}; the
// previous hooks come back at the end of the scope.
class FakeWorkArea {
public:
    FakeWorkArea(std::string alias, std::vector<std::pair<std::string, std::string>> orders)
        : alias_(std::move(alias)), orders_(std::move(orders)) {
        RddPlatform p;
        p.INDEXKEY = [this](int n) {
            return n >= 1 && n <= int(orders_.size()) ? orders_[std::size_t(n - 1)].first : std::string();
        };
        p.ORDNAME = [this](int n) {
            return n >= 1 && n <= int(orders_.size()) ? orders_[std::size_t(n - 1)].second : std::string();
        };
        p.ALIAS = [this] { return alias_; };
        p.DBSETDRIVER = [this](const kx::Usual& v) {
            std::string before = driver;
            if (v.isText()) driver = v.text();
            return before;
        };
        p.VERSION = [] { return std::string("Test run time 1.0"); };
        previous_ = setRddPlatform(std::move(p));
    }
    ~FakeWorkArea() { setRddPlatform(std::move(previous_)); }
    FakeWorkArea(const FakeWorkArea&) = delete;
    FakeWorkArea& operator=(const FakeWorkArea&) = delete;

    std::string driver = "DBFNTX";

private:
    std::string alias_;
    std::vector<std::pair<std::string, std::string>> orders_;
    RddPlatform previous_;
};

}  // namespace kxtest
