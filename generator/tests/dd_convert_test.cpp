// The dictionary conversion driver: GDD preparation by GDD state and input
// kind, the readers and generators through their plug-in entries, the
// erase switch, and the ways a run stops (an input format without a
// reader, a table that did not open, a module that cannot be written).
#include "generator/dd_convert.h"
#include "generator/dd_plugins.h"
#include "generator/gdd_walk.h"
#include "generator/tests/generator_fixture.h"

#include "dbclass/s_eset.h"
#include "dictionary/capella/datasource.h"
#include "dictionary/capella/schema.h"
#include "dictionary/orvane/datasource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// One table row for the fake readers to append.
const std::vector<kxtest::GddRow> kOneTable = {
    {"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "READ"}, {"TB_FILE", "READ.DBF"}}}};

// A reader that appends rows to the GDD and remembers what it was given.
class FakeSource : public GDDATASOURCE {
public:
    FakeSource(DdReaderParams params, std::vector<std::string>& calls) : params_(std::move(params)), calls_(calls) {}
    void SOURCE2COMMON(const std::string& gddPath) override {
        calls_.push_back("SOURCE2COMMON " + gddPath + " from " + params_.dictPath + "|" + params_.dictPrefix + "|" +
                         params_.menuPrefix + "|" + params_.sourcePath);
        kxtest::addGddRows(*GDGDDATABASE(), kOneTable);
    }

private:
    DdReaderParams params_;
    std::vector<std::string>& calls_;
};

class DdConvert : public kxtest::GeneratorTest {
protected:
    // Runs the driver inside a recovery frame; answers the text of the
    // fatal stop that ended it, "" when it returned.
    std::string run(const std::string& dict, const std::string& gddDir, int format, int state,
                    const std::string& output = "T:\\OUT") {
        std::string stop;
        kx::recover([&] { DDCONVERTALL(owner, dict, output, gddDir, format, "ABC", "MNU", state, "T:\\SRC"); },
                    [&](const kx::FatalStop& s) { stop = s.message(); });
        return stop;
    }
    DdReaderFactory fakeReader() {
        return [this](const DdReaderParams& p) { return std::make_shared<FakeSource>(p, calls); };
    }
    bool gddFile(const std::string& name) const { return std::filesystem::exists(dir.path() / "GDD" / name); }

    // What the fake readers and generators were called with, in call order. A test that loops over
    // cases has to clear it itself.
    std::vector<std::string> calls;
};

TEST_F(DdConvert, GddAsInputWithTheEraseSwitch) {
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase);
        kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
        ERASEGDD(erase);
        INFOREPORTNEW("T:\\OUT\\");
        PROGRESSREPORTNEW("T:\\OUT\\");
        EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1), "");
        std::vector<std::string> expected = {"Converting data dictionary...",
                                             "\tOpening GDD...",
                                             "\tOpening GDD indexes...",
                                             "Converting GDD to Visual Objects source...",
                                             "\tWriting table C:\\DATA\\CUSTOMER.DBF...",
                                             "\tWriting table ORDERS.DBF...",
                                             "\tWriting table NOTES...",
                                             "\tWriting menus...",
                                             "\tWriting forms...",
                                             "\tWriting data windows..."};
        if (erase) expected.push_back("Erasing conversion GDD...");
        expected.push_back("Data dictionary conversion complete.");
        EXPECT_THAT(log(), ElementsAreArray(expected));
        EXPECT_EQ(files("GDD").empty(), erase);
        EXPECT_TRUE(gddFile("DDTABLES.DBF") != erase);
        EXPECT_EQ(out("TABLE2.PRG"), kxtest::golden("TABLE2.PRG"));
    }
}

TEST_F(DdConvert, MissingIndexFilesOfAnInputGddAreRebuilt) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    for (const auto& name : files("GDD"))
        if (name.ends_with(".NTX")) std::filesystem::remove(dir.path() / "GDD" / name);
    // The GDD in its own directory, given with its final backslash.
    EXPECT_EQ(run("T:\\ELSEWHERE", "T:\\GDD\\", gddFormat(), 1), "");
    EXPECT_THAT(log(), Contains("\tCreating GDD indexes..."));
    EXPECT_TRUE(gddFile("DDFIELD2.NTX"));
    EXPECT_EQ(out("TABLE1.PRG"), kxtest::golden("TABLE1.PRG"));
}

TEST_F(DdConvert, EveryReaderThroughItsEntry) {
    struct Case {
        int format;
        const char* phase;
    };
    const Case cases[] = {
        {1, "Converting Orvane Qarn DD to GDD..."},
        {2, "Converting Capella DDE to GDD..."},
        {3, "Converting Zachary to GDD..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DdPlugins plugins = ddBuiltinPlugins();
        plugins.readers.at(c.format) = fakeReader();
        DdPluginsGuard guard(plugins);
        calls.clear();
        for (const auto& name : files("GDD")) std::filesystem::remove(dir.path() / "GDD" / name);
        INFOREPORTNEW("T:\\OUT\\");
        PROGRESSREPORTNEW("T:\\OUT\\");
        S_ESET(kx::Usual(eset::P_NTXBAR), kx::Usual(true));

        // No GDD yet: it is created and indexed, nothing is emptied.
        EXPECT_EQ(run("T:\\DICT  ", "T:\\GDD", c.format, 0), "");
        EXPECT_THAT(calls, ElementsAre("SOURCE2COMMON T:\\GDD\\ from T:\\DICT\\|ABC|MNU|T:\\SRC"));
        EXPECT_THAT(log(), ElementsAre("Converting data dictionary...", "\tCreating new GDD...", "\tOpening GDD...",
                                       "\tCreating GDD indexes...", "\tOpening GDD indexes...", c.phase,
                                       "Conversion to GDD complete.", "Converting GDD to Visual Objects source...",
                                       "\tWriting table READ.DBF...", "\tWriting menus...", "\tWriting forms...",
                                       "\tWriting data windows...", "Data dictionary conversion complete."));
        EXPECT_FALSE(S_ESET(kx::Usual(eset::P_NTXBAR)).logicalOr(true));
        EXPECT_THAT(kxtest::crlfLines(out("TABLE1.PRG")), Contains("class Read inherit KXServer"));
    }
}

TEST_F(DdConvert, ExistingGddIsEmptiedBeforeTheReaderRuns) {
    DdPlugins plugins = ddBuiltinPlugins();
    plugins.readers.at(2) = fakeReader();
    DdPluginsGuard guard(plugins);
    kxtest::buildGdd("DBFCDX", "T:\\GDD\\", kxtest::sampleGdd());
    GDGDDATABASE("DBFCDX");

    EXPECT_EQ(run("T:\\DICT", "T:\\GDD", 2, 1), "");
    const auto lines = log();
    EXPECT_THAT(lines, Not(Contains("\tCreating new GDD...")));
    EXPECT_THAT(lines, Not(Contains("\tCreating GDD indexes...")));
    // Only the reader's one table is left to write.
    EXPECT_THAT(report(), ElementsAre("Read table has been written to T:\\OUT\\TABLE1.PRG"));
    EXPECT_EQ(files("OUT").count("TABLE2.PRG"), 0u);
}

TEST_F(DdConvert, BuiltInReadersAreMadeWithTheRunsParameters) {
    const DdPlugins plugins = ddBuiltinPlugins();
    const DdReaderParams params{"T:\\DICT\\", "ABC", "MNU", "T:\\SRC"};
    ASSERT_TRUE(plugins.readers.count(1) && plugins.readers.count(2) && plugins.readers.count(3));

    auto orvane = std::dynamic_pointer_cast<GDOQDATASOURCE>(plugins.readers.at(1)(params));
    ASSERT_NE(orvane, nullptr);
    EXPECT_EQ(orvane->ACTUALPATH, "T:\\DICT\\");
    EXPECT_EQ(orvane->DICTPREFIX, "ABC");
    EXPECT_EQ(orvane->MENUPREFIX, "MNU");
    EXPECT_EQ(orvane->SOURCEPATH.value_or("?"), "T:\\SRC");

    auto capella = std::dynamic_pointer_cast<GDCPDATASOURCE>(plugins.readers.at(2)(params));
    ASSERT_NE(capella, nullptr);
    EXPECT_EQ(capella->ACTUALPATH, "T:\\DICT\\");
    EXPECT_EQ(plugins.readers.at(3)(params)->CAPTION(), "Zachary");
}

TEST_F(DdConvert, CapellaDictionaryThroughItsReader) {
    // A Capella DDE dictionary of one table with one field in T:\DICT\.
    dir.mkdir("DICT");
    const DatabasePtr dict = S_DDDATABASE(nullptr, "DBFNTX");
    dict->PATH(kx::Usual("T:\\DICT\\"));
    for (const TableSpecPtr& t : dict->TABLES)
        if (t->OPENMODE == 0) ASSERT_TRUE(t->CREATE()) << t->ALIAS;
    dict->NETUSE();
    kxtest::addGddRows(*dict, {{"ddDBase", {{"DBASE_NAME", "SALES"}, {"DBASE_DRIV", "DBFNTX"}}},
                               {"ddtables",
                                {{"TABLE_FILE", "CUSTOMER.DBF"},
                                 {"TABLE_ALIA", "CUSTOMER"},
                                 {"TABLE_NAME", "Customers"},
                                 {"TABLE_DRIV", "DBFNTX"}}},
                               {"ddfields",
                                {{"TABLE_ALIA", "CUSTOMER"},
                                 {"FIELD_ORDE", 1},
                                 {"FIELD_NAME", "DATE"},
                                 {"FIELD_TYPE", "D"},
                                 {"FIELD_LEN", 8},
                                 {"FIELD_DESC", "Since"}}}});
    dict->REINDEX();
    dict->CLOSE();
    GDGDDATABASE("DBFNTX");

    EXPECT_EQ(run("T:\\DICT", "T:\\GDD", 2, 0), "") << ::testing::PrintToString(descriptions());
    const auto lines = log();
    EXPECT_THAT(lines, Contains("Converting Capella DDE to GDD..."));
    EXPECT_THAT(lines, Contains("Conversion to GDD complete."));
    EXPECT_EQ(lines.back(), "Data dictionary conversion complete.");
    EXPECT_THAT(report(), ElementsAre("Customer table has been written to T:\\OUT\\TABLE1.PRG",
                                      "DATE (in Customer class) - Fieldname is a reserved word or has a new name"));
    EXPECT_THAT(kxtest::crlfLines(out("TABLE1.PRG")),
                Contains("super:Init(HyperLabel{\"date\",\"Since\",\"\",\"CUSTOMER_DATE\"},\"D\",8,0)"));
}

TEST_F(DdConvert, InputFormatWithoutAReaderStopsBeforeTheGddIsTouched) {
    const char* message = "There is no dictionary reader for input format 7";
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    const auto before = files("GDD");
    INFOREPORTNEW("T:\\OUT\\");
    PROGRESSREPORTNEW("T:\\OUT\\");
    PROCESSFAILED(false);
    EXPECT_EQ(run("T:\\DICT", "T:\\GDD", 7, 1), "Data dictionary conversion failed!");
    EXPECT_EQ(files("GDD"), before);
    EXPECT_TRUE(PROCESSFAILED().value_or(false));
    EXPECT_THAT(log(), ElementsAre("Converting data dictionary...", message, "Data dictionary conversion failed!"));
    EXPECT_THAT(gui.transcript().boxTexts(), Contains(std::string(message) + " - Conversion halted"));
}

TEST_F(DdConvert, GeneratorsRunInTheirOrderWithTheirTables) {
    DdPlugins plugins;
    auto aliases = [](std::initializer_list<S_DBSERVER*> servers) {
        std::string text;
        for (S_DBSERVER* s : servers) text += " " + s->ALIAS();
        return text;
    };
    plugins.writeAllMenus = [&](kx::gui::Window& w, const std::string& o, S_DBSERVER& a, S_DBSERVER& b, S_DBSERVER& c) {
        calls.push_back("menus " + o + aliases({&a, &b, &c}) + (&w == &owner ? " owner" : ""));
    };
    plugins.writeAllForms = [&](kx::gui::Window&, const std::string& o, S_DBSERVER& a, S_DBSERVER& b, S_DBSERVER& c) {
        calls.push_back("forms " + o + aliases({&a, &b, &c}));
    };
    plugins.writeAllDwins = [&](kx::gui::Window&, const std::string& o, S_DBSERVER& a, S_DBSERVER& b, S_DBSERVER& c,
                                S_DBSERVER& d, S_DBSERVER& e) {
        calls.push_back("dwins " + o + aliases({&a, &b, &c, &d, &e}));
    };
    plugins.writeHelp = [&](kx::gui::Window&, const std::string& o, S_DBSERVER& a) {
        calls.push_back("help " + o + aliases({&a}) + (MODLIST().size() == 3 ? " after 3 tables" : ""));
    };
    DdPluginsGuard guard(plugins);
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());

    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1, "T:\\OUT\\"), "");
    EXPECT_THAT(calls, ElementsAre("menus T:\\OUT\\ DDMENUS DDMITEMS DDTABLES owner",
                                   "forms T:\\OUT\\ DDFORMS DDFCONTS DDTABLES",
                                   "dwins T:\\OUT\\ DDBROWSE DDBCOLS DDTABLES DDFIELDS DDFSPECS",
                                   "help T:\\OUT\\ DDHELP after 3 tables"));
}

TEST_F(DdConvert, TableThatDidNotOpenStopsTheRun) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    std::filesystem::remove(dir.path() / "GDD" / "DDHELP.DBF");

    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1), "Data dictionary conversion failed!");
    EXPECT_THAT(descriptions(), Not(IsEmpty()));  // the open's own error went to the handler
    EXPECT_THAT(log(), Contains("Error (-1) opening T:\\GDD\\DDHELP.DBF"));
    EXPECT_TRUE(MODLIST().empty());
}

TEST_F(DdConvert, ModuleThatCannotBeWrittenFailsTheConversion) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    ERASEGDD(true);
    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1, "T:\\NOWHERE"), "Data dictionary conversion failed!");
    const auto lines = log();
    EXPECT_THAT(lines, Contains("Error (-1) creating T:\\NOWHERE\\TABLE1.PRG"));
    EXPECT_EQ(lines.back(), "Data dictionary conversion failed!");
    EXPECT_TRUE(gddFile("DDTABLES.DBF"));
}

TEST_F(DdConvert, EveryRunNumbersItsTableModulesFromOne) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1), "");
    for (int n = 1; n <= 3; ++n) std::filesystem::remove(dir.path() / ("OUT/TABLE" + std::to_string(n) + ".PRG"));
    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1), "");
    EXPECT_EQ(out("TABLE1.PRG"), kxtest::golden("TABLE1.PRG"));
    EXPECT_EQ(files("OUT").count("TABLE4.PRG"), 0u);
}

TEST_F(DdConvert, GddWithoutTablesWritesNoModule) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", {});
    EXPECT_EQ(run("T:\\GDD", "", gddFormat(), 1), "");
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_EQ(log().back(), "Data dictionary conversion complete.");
}

TEST_F(DdConvert, WalkLongerThanItsTableStops) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\", kxtest::sampleGdd());
    DatabasePtr gdd = GDGDDATABASE("DBFNTX");
    gdd->PATH(kx::Usual("T:\\GDD\\"));
    gdd->NETUSE();
    S_DBSERVER& tables = *gdd->TABLEGET(kx::Usual("DDTABLES"))->DATASERVER;
    tables.server().goTop();
    GddWalk walk(tables);
    std::string stop;
    int steps = 0;
    kx::recover(
        [&] {
            // Three records: three steps reach the end of file, a fourth
            // could only come from an index that goes round.
            for (int n = 0; n < 4; ++n) {
                if (walk.next()) ++steps;
            }
        },
        [&](const kx::FatalStop& s) { stop = s.message(); });
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(stop, "The index of DDTABLES is damaged: it leads back to a record already read");
}

}  // namespace
}  // namespace korvex
