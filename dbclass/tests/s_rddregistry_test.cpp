// The driver registry: lookups by name and alternate name, the
// composition of driver lists with additive drivers, the composition
// cache, the host assertion, and S_LIST2ARRAY.
//
// The registry and its cache live for the whole test program, as they do
// for a run, so each test registers drivers under names of its own.
#include "dbclass/s_rddregistry.h"

#include "dbclass/tests/s_rdd_fakes.h"
#include "platform/error/error.h"
#include "platform/macro/compile.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::FakeWorkArea;

RddPtr descriptor(const std::string& name, int type = rddtype::full) {
    auto d = std::make_shared<S_RDD>(Usual(name));
    d->RDDTYPE = type;
    return d;
}

void add(const RddPtr& d) { S_RDDADD(Usual(kx::ObjectPtr(d))); }

// An inherit block that answers a fixed value and counts its calls.
class Answer : public kx::Codeblock {
public:
    explicit Answer(Usual value) : value_(std::move(value)) {}
    Usual eval(std::span<const Usual>) override {
        ++calls;
        return value_;
    }
    int calls = 0;

private:
    Usual value_;
};

// A new NTX descriptor as the registry answers an unknown driver.
void expectNewNtx(const RddPtr& d) {
    ASSERT_NE(d, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<S_RDDNTX>(d), nullptr);
    EXPECT_EQ(d->DRIVER, "DBFNTX");
    EXPECT_EQ(d->EXTENSION, "DBF");
    EXPECT_EQ(d->MEMOEXTENSION, "DBT");
    EXPECT_EQ(d->BAGSMAX, 15);
    ASSERT_EQ(d->INDEXTYPES.size(), 1u);
    EXPECT_EQ(d->INDEXTYPES[0]->EXTENSION, "NTX");
}

TEST(S_RDD2OBJECT, EveryShippedDriverNameGivesANewNtxDescriptor) {
    FakeWorkArea area("CUST", {});
    const Usual drivers[] = {Usual("DBFNTX"), Usual("DBFCDX"), Usual("dbfcdx "), Usual()};
    for (const Usual& driver : drivers) {
        const RddPtr first = S_RDD2OBJECT(driver);
        const RddPtr second = S_RDD2OBJECT(driver);
        expectNewNtx(first);
        expectNewNtx(second);
        EXPECT_NE(first, second) << "not cached";
    }
}

TEST(S_RDD2OBJECT, RegisteredHostAndTheCache) {
    FakeWorkArea area("CUST", {});
    const auto abc = descriptor("ABC");
    add(abc);
    EXPECT_EQ(S_RDD2OBJECT(Usual(" abc")), abc);
    // Taken out of the registry, it is still found in the cache.
    const auto saved = S_RDDLIST(std::vector<RddPtr>{});
    EXPECT_EQ(S_RDD2OBJECT(Usual("ABC")), abc);
    S_RDDLIST(saved);
}

TEST(S_RDDGET, ByNameAndAlternateName) {
    const auto d = descriptor("Getme");
    d->DRIVERALTERNATE = {"GETME2", "OTHERNAME"};
    add(d);
    EXPECT_EQ(S_RDDGET("GETME"), d);
    EXPECT_EQ(S_RDDGET(" getme "), d);
    EXPECT_EQ(S_RDDGET("othername"), d);
    EXPECT_EQ(S_RDDGET("GETME2"), d);
    EXPECT_EQ(S_RDDGET("GETME3"), nullptr);
    // The generic descriptor bears the empty name.
    ASSERT_NE(S_RDDGET(""), nullptr);
    EXPECT_EQ(S_RDDGET("")->DRIVER, "");
}

TEST(S_RDD2OBJECT, AdditiveOverItsHost) {
    FakeWorkArea area("CUST", {});
    const auto tx = descriptor("TX", rddtype::additive);
    tx->TXSUPPORT = 1;
    const auto host = descriptor("HOSTA");
    add(tx);
    add(host);

    const RddPtr composed = S_RDD2OBJECT(Usual("TX, HOSTA"));
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->DRIVER, "TX");
    EXPECT_EQ(composed->PARENTDRIVERS, std::vector<std::string>{"HOSTA"});
    EXPECT_EQ(composed->TXSUPPORT, 1);
    EXPECT_EQ(host->TXSUPPORT, 0);                           // the host is unchanged
    EXPECT_EQ(S_RDD2OBJECT(Usual(" tx ,hosta")), composed);  // from the cache

    // TX alone: the default driver (registered, not additive) is its host.
    area.driver = "HOSTA";
    const RddPtr overDefault = S_RDD2OBJECT(Usual("TX"));
    EXPECT_EQ(overDefault->DRIVER, "TX");
    EXPECT_EQ(overDefault->PARENTDRIVERS, std::vector<std::string>{"HOSTA"});

    // An unregistered default host: nothing composes, a new NTX descriptor.
    area.driver = "NOSUCHHOST";
    expectNewNtx(S_RDD2OBJECT(Usual("TX")));

    // An unregistered name is the host and ends the composition at once.
    expectNewNtx(S_RDD2OBJECT(Usual("NOSUCH, HOSTA")));
    expectNewNtx(S_RDD2OBJECT(Usual("TX, NOSUCH")));
}

TEST(S_RDD2OBJECT, AnEmptyDriverTakesTheHostOrTheDefault) {
    FakeWorkArea area("CUST", {});
    const auto host = descriptor("HOSTB");
    add(host);
    EXPECT_EQ(S_RDD2OBJECT(Usual(), Usual("HOSTB")), host);
    area.driver = "HOSTB";
    EXPECT_EQ(S_RDD2OBJECT(Usual("")), host);
}

TEST(S_RDD2OBJECT, HostOfAListOfAdditiveDrivers) {
    FakeWorkArea area("CUST", {});
    const auto ax = descriptor("AX", rddtype::additive);
    const auto defaultAdditive = descriptor("DEFADD", rddtype::additive);
    const auto hostC = descriptor("HOSTC");
    const auto hostD = descriptor("HOSTD");
    for (const auto& d : {ax, defaultAdditive, hostC, hostD}) add(d);
    area.driver = "DEFADD";

    // The host argument names it.
    const RddPtr viaHost = S_RDD2OBJECT(Usual("AX"), Usual("HOSTC"));
    EXPECT_EQ(viaHost->PARENTDRIVERS, std::vector<std::string>{"HOSTC"});

    // The default descriptor's inherit block names it: a text, or the last
    // element of an array.
    defaultAdditive->INHERITBLOCK = std::make_shared<Answer>(Usual::array({Usual("X"), Usual("HOSTD")}));
    EXPECT_EQ(S_RDD2OBJECT(Usual("AX"))->PARENTDRIVERS, std::vector<std::string>{"HOSTD"});
    defaultAdditive->INHERITBLOCK = std::make_shared<Answer>(Usual("HOSTC"));
    // Each additive driver is layered over the result so far, nearest first.
    EXPECT_EQ(S_RDD2OBJECT(Usual("AX, DEFADD"))->PARENTDRIVERS, (std::vector<std::string>{"DEFADD", "HOSTC"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<Answer>(defaultAdditive->INHERITBLOCK)->calls == 1);
}

TEST(S_RDD2OBJECT, NoHostRaisesTheAssertion) {
    FakeWorkArea area("CUST", {});
    const auto bx = descriptor("BX", rddtype::additive);
    const auto defaultAdditive = descriptor("DEFADD2", rddtype::additive);
    add(bx);
    add(defaultAdditive);
    area.driver = "DEFADD2";

    std::vector<kx::Error> raised;
    kx::HandlerGuard guard([&](const kx::Error& e) {
        raised.push_back(e);
        return Usual();
    });
    // Neither a host text nor an inherit block: the names stay all additive
    // and the composition runs over them (BX alone becomes the result).
    const RddPtr result = S_RDD2OBJECT(Usual("BX"));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].description, "Cannot determine host RDD");
    EXPECT_EQ(raised[0].genCode, 4);
    EXPECT_EQ(raised[0].subSystem, "KORVEX");
    ASSERT_TRUE(raised[0].args.isArray());
    EXPECT_EQ(raised[0].args.elements().at(0).text(), "S_RDD");
    EXPECT_EQ(result, bx);

    // An inherit block that answers neither a text nor an array of texts.
    raised.clear();
    defaultAdditive->INHERITBLOCK = std::make_shared<Answer>(Usual(5));
    const auto cx = descriptor("CX", rddtype::additive);
    add(cx);
    EXPECT_EQ(S_RDD2OBJECT(Usual("CX")), cx);
    EXPECT_EQ(raised.size(), 1u);
}

TEST(S_RDDLIST, ReplacesTheRegistry) {
    const auto saved = S_RDDLIST();
    ASSERT_FALSE(saved.empty());
    const auto mine = descriptor("LISTED");
    // The array in force before is the answer.
    EXPECT_EQ(S_RDDLIST(std::vector<RddPtr>{mine}), saved);
    EXPECT_EQ(S_RDDLIST(), std::vector<RddPtr>{mine});
    EXPECT_EQ(S_RDDGET("LISTED"), mine);
    // An empty list: the registry is filled again and the new array answered.
    const auto filled = S_RDDLIST(std::vector<RddPtr>{});
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0]->DRIVER, "");
    EXPECT_EQ(S_RDDGET("LISTED"), nullptr);
    S_RDDLIST(saved);
}

TEST(S_RDDADD, AppendsDescriptorsOnly) {
    const auto before = S_RDDLIST().size();
    S_RDDADD(Usual("DBFNTX"));
    S_RDDADD(Usual(kx::ObjectPtr(std::make_shared<kxtest::FakeObject>("NOTADRIVER"))));
    EXPECT_EQ(S_RDDLIST().size(), before);
    add(descriptor("ADDED"));
    EXPECT_EQ(S_RDDLIST().size(), before + 1);
    EXPECT_EQ(S_RDDLIST().back()->DRIVER, "ADDED");
}

TEST(S_LIST2ARRAY, NamesOfAList) {
    struct Case {
        Usual list;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {Usual("A , ,B,"), {"A", "B"}},
        {Usual::array({Usual("A,B"), Usual("C")}), {"A", "B", "C"}},
        {Usual("DBF NTX"), {"DBFNTX"}},
        {Usual(""), {}},
        {Usual(","), {}},
        {Usual(), {}},
        {Usual(5), {}},
        {Usual::array({Usual(1), Usual("X")}), {"X"}},
    };
    for (const auto& c : cases) EXPECT_EQ(S_LIST2ARRAY(c.list), c.names);
}

}  // namespace
}  // namespace korvex
