// A small in-memory work-area environment for the compiler's tests.
#pragma once

#include "platform/macro/environment.h"

#include <map>
#include <string>
#include <vector>

namespace kxtest {

using namespace kx;
using namespace kx::macro;

// Work areas by alias, each a list of {field name, value}; the first alias
// given is the current work area.
class FakeEnvironment : public Environment {
public:
    using Fields = std::vector<std::pair<std::string, Usual>>;

    // An empty current_ means that no area was added yet. The alias is copied there before the
    // next line moves it away, so the two lines can't change places.
    void addArea(std::string alias, Fields fields) {
        if (current_.empty()) current_ = alias;
        areas_.emplace_back(std::move(alias), std::move(fields));
    }

    // Leaves value untouched unless the answer is Found. Names go through sameName(), so
    // table_alias finds TABLE_ALIA.
    Lookup getField(std::string_view alias, std::string_view name, Usual& value) override {
        Fields* area = find(alias);
        if (!area) return Lookup::NoAlias;
        for (auto& [n, v] : *area)
            if (sameName(n, name)) {
                value = v;
                return Lookup::Found;
            }
        return Lookup::NoField;
    }

    Lookup putField(std::string_view alias, std::string_view name, const Usual& value) override {
        Fields* area = find(alias);
        if (!area) return Lookup::NoAlias;
        for (auto& [n, v] : *area)
            if (sameName(n, name)) {
                // Takes the new value whole, with its type and width; no field layout is kept to.
                v = value;
                return Lookup::Found;
            }
        return Lookup::NoField;
    }

    long recNo() override { return recNo_; }
    bool deleted() override { return deleted_; }
    bool exact() override { return exact_; }
    Date today() override { return today_; }

    long recNo_ = 1;
    bool deleted_ = false;
    bool exact_ = false;
    // Fixed, so that expectations on DATE() hold on any day.
    Date today_ = Date::fromYmd(1996, 3, 14);

private:
    // An empty alias means the current area. The pointer leads into areas_ and is good only until
    // the next addArea(), which may move the elements.
    Fields* find(std::string_view alias) {
        const std::string wanted(alias.empty() ? std::string_view(current_) : alias);
        for (auto& [a, fields] : areas_)
            if (sameName(a, wanted)) return &fields;
        return nullptr;
    }

    std::string current_;
    std::vector<std::pair<std::string, Fields>> areas_;
};

}  // namespace kxtest
