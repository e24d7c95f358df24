// A program may end with tables still open (a run stopped half way, a
// description of a database kept to the end): the work areas close while
// the program ends, with everything the lock table, the key expressions
// and the error handling need still there, and what was written reaches
// the files. A server object made before the first table was opened and
// destroyed at the very end finds its area closed.
#include "support.h"

#include "platform/rdd/server.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

TEST(ProgramEnd, TablesLeftOpenAreClosedAndKeepTheirRecords) {
    TempDir dir;
    const std::string ntx = dir.file("AREA.DBF"), cdx = dir.file("SERVER.DBF");
    // The statement runs in a child process that ends with both tables
    // open and a changed key not yet written to its order. The engine's
    // objects and the error handling's are made there, in the order a
    // program makes them, when this test runs in a process of its own (as
    // CTest runs it): nothing before the statement touches them.
    EXPECT_EXIT(
        {
            struct Holder {
                Holder() {}
                std::unique_ptr<DbServer> server;
            };
            static Holder holder;
            DBCreate(cdx, {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}, "DBFCDX");
            holder.server = std::make_unique<DbServer>(cdx, false, false, "DBFCDX");
            holder.server->append();
            holder.server->fieldPut(1, Usual("BY SERVER"));
            holder.server->fieldPut(2, Usual(std::string(700, 's')));
            DBCreate(ntx, {{"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}, "DBFNTX");
            WorkArea* a = area(DBUseArea(ntx, {"DBFNTX", "", false, false}));
            a->append();
            a->fieldPut(1, Usual("FIRST"));
            OrdCreate(dir.file("AREANAME.NTX"), "AREANAME", "UPPER(NAME)", Usual());
            a->fieldPut(1, Usual("by area"));
            a->fieldPut(2, Usual(std::string(700, 'a')));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ErrorLog log;
    for (const auto& [path, driver, name, note] :
         {std::tuple{ntx, "DBFNTX", "by area   ", 'a'}, std::tuple{cdx, "DBFCDX", "BY SERVER ", 's'}}) {
        SCOPED_TRACE(driver);
        const int h = DBUseArea(path, {driver, "", false, false});
        ASSERT_NE(h, 0);
        WorkArea* a = area(h);
        ASSERT_EQ(a->recCount(), 1u);
        a->goTop();
        EXPECT_EQ(a->fieldGet(1).text(), name);
        EXPECT_EQ(a->fieldGet(2).text(), std::string(700, note));
        closeArea(h);
    }
    // The order holds the key as it was when the program ended.
    const int h = DBUseArea(ntx, {"DBFNTX", "", false, false});
    WorkArea* a = area(h);
    a->setIndex(dir.file("AREANAME.NTX"));
    a->setOrder(1);
    EXPECT_TRUE(a->seek(Usual("BY AREA")));
    closeArea(h);
    EXPECT_TRUE(log.empty()) << log.text();
}

}  // namespace
}  // namespace kxtest
