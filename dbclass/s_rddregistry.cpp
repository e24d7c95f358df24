// The driver registry and the composition of driver lists.
#include "dbclass/s_rddregistry.h"

#include "dbclass/s_assert.h"
#include "platform/value/clipper.h"

#include <mutex>

namespace korvex {

namespace {

struct Composed {
    std::vector<std::string> names;
    RddPtr descriptor;
};

struct Registry {
    // Recursive: SETINHERIT and ADDITIVE may look drivers up themselves.
    std::recursive_mutex mutex;
    std::vector<RddPtr> drivers;
    std::vector<Composed> cache;
};

Registry& registry() {
    static Registry r;
    return r;
}

void fillWhenEmpty(Registry& r) {
    if (r.drivers.empty()) S_RDDINIT();
}

bool isAdditive(const RddPtr& d) { return d && d->RDDTYPE == rddtype::additive; }

}  // namespace

void S_RDDINIT() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.drivers = {std::make_shared<S_RDD>()};
}

std::vector<RddPtr> S_RDDLIST() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    fillWhenEmpty(r);
    return r.drivers;
}

std::vector<RddPtr> S_RDDLIST(std::vector<RddPtr> list) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<RddPtr> before = std::move(r.drivers);
    r.drivers = std::move(list);
    if (r.drivers.empty()) {
        S_RDDINIT();
        return r.drivers;
    }
    return before;
}

void S_RDDADD(const kx::Usual& descriptor) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    fillWhenEmpty(r);
    if (!descriptor.isObject()) return;
    if (auto d = std::dynamic_pointer_cast<S_RDD>(descriptor.object())) r.drivers.push_back(d);
}

RddPtr S_RDDGET(const std::string& driver) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    fillWhenEmpty(r);
    const std::string name = kx::Upper(kx::AllTrim(driver));
    for (const auto& d : r.drivers) {
        if (kx::Upper(d->DRIVER) == name) return d;
        for (const auto& alternate : d->DRIVERALTERNATE)
            if (alternate == name) return d;
    }
    return nullptr;
}

std::vector<std::string> S_LIST2ARRAY(const kx::Usual& list) {
    std::vector<kx::Usual> items;
    if (list.isText()) items.push_back(list);
    else if (list.isArray()) items = list.elements();
    std::vector<std::string> names;
    for (const kx::Usual& item : items) {
        if (!item.isText()) continue;
        std::string piece;
        for (const char c : item.text() + ",") {
            if (c == ' ') continue;
            if (c != ',') {
                piece += c;
                continue;
            }
            if (!piece.empty()) names.push_back(piece);
            piece.clear();
        }
    }
    return names;
}

RddPtr S_RDD2OBJECT(const kx::Usual& driverArg, const kx::Usual& host) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    fillWhenEmpty(r);

    // 1. An empty driver: the default driver, or the host.
    kx::Usual driver = driverArg;
    if (kx::Empty(driver)) {
        const std::string defaultName = rddSetDriver();
        if (host.isText() && !isAdditive(S_RDDGET(defaultName))) driver = host;
        else driver = kx::Usual(defaultName);
    }

    // 2. The names, trimmed and upper-cased.
    std::vector<std::string> names = S_LIST2ARRAY(driver);
    for (auto& n : names) n = kx::Upper(kx::AllTrim(n));

    // 3. The host: the first name that is not a registered additive driver.
    std::size_t hostPosition = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!isAdditive(S_RDDGET(names[i]))) {
            hostPosition = i + 1;
            break;
        }
    }

    // 4. Every name additive: a host from the default driver, the host
    // argument or the default descriptor's inherit block.
    if (hostPosition == 0) {
        const std::string defaultName = rddSetDriver();
        const RddPtr defaultDescriptor = S_RDDGET(defaultName);
        if (!isAdditive(defaultDescriptor)) {
            names.push_back(defaultName);
        } else if (host.isText()) {
            names.push_back(host.text());
        } else {
            const kx::Usual inherited = defaultDescriptor->SETINHERIT();
            if (inherited.isText()) {
                names.push_back(inherited.text());
            } else if (inherited.isArray() && !inherited.elements().empty() && inherited.elements().back().isText()) {
                names.push_back(inherited.elements().back().text());
            } else {
                S_ASSERT(kx::Usual(false), kx::Usual(assertcode::special), kx::Usual(defaultDescriptor->className()),
                         kx::Usual("Cannot determine host RDD"));
            }
        }
        hostPosition = names.size();
    }

    // 5. A composition made before. With no names at all nothing can
    // agree, so an empty list never picks a cached descriptor.
    if (hostPosition > 0) {
        for (const Composed& c : r.cache) {
            if (c.names.size() < hostPosition) continue;
            if (std::equal(names.begin(), names.begin() + std::ptrdiff_t(hostPosition), c.names.begin()))
                return c.descriptor;
        }
    }

    // 6. The host first, then each additive driver before it, nearest first.
    RddPtr result;
    for (std::size_t i = hostPosition; i >= 1; --i) {
        const RddPtr d = S_RDDGET(names[i - 1]);
        if (!d) break;
        result = (isAdditive(d) && result) ? d->ADDITIVE(result) : d;
    }

    // 7. Remember it; 8. nothing composed: a new NTX descriptor.
    if (result) {
        r.cache.push_back(
            {std::vector<std::string>(names.begin(), names.begin() + std::ptrdiff_t(hostPosition)), result});
        return result;
    }
    return std::make_shared<S_RDDNTX>();
}

}  // namespace korvex
