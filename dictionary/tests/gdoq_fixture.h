// Test support of the Orvane Qarn reader's tests: a small Orvane Qarn
// dictionary written into T:\OQ\ through the reader's own description
// (prefixes ABC and ABCS), an empty GDD created, opened and indexed in
// T:\GDD\ as the conversion driver leaves it, the progress log in T:\OUT\,
// errors of the database layer stopping the run as they do in a real one,
// and the GDD rows read back as text.
#pragma once

#include "dbclass/s_dbserver.h"
#include "dbclass/s_eset.h"
#include "dictionary/gdd_database.h"
#include "dictionary/gdoq_datasource.h"
#include "dictionary/tests/gdd_fixture.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "tests/support/headless_session.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvex::testing {

using ROW = std::vector<std::string>;

// One row of a dictionary table: {field, value} pairs.
struct OQROW {
    const char* table;
    std::vector<std::pair<const char*, kx::Usual>> values;
};

// A field value as the tests compare it: text without trailing blanks,
// numbers without blanks, logicals "T"/"F".
inline std::string SHOWN(const kx::Usual& value) {
    if (value.isText()) return kx::RTrim(value.text());
    if (value.isNumber()) return kx::AllTrim(kx::Str(value.number()));
    if (value.isLogical()) return value.logical() ? "T" : "F";
    return "NIL";
}

class GdoqReaderTest : public GddTest {
protected:
    void SetUp() override {
        GddTest::SetUp();
        for (const char* d : {"OQ", "GDD", "OUT", "SRC"}) dir.mkdir(d);
        PROGRESS2NEW(nullptr);
        PROGRESS1NEW(nullptr);
        PROCESSFAILED(false);
        PROGRESSREPORTNEW("T:\\OUT\\");
        S_ESET(kx::Usual(eset::P_NTXBAR), kx::Usual(false));
        gdd = GDGDDATABASE("DBFNTX");
        gdd->PATH(kx::Usual("T:\\GDD\\"));
        gdd->CREATE();
        gdd->NETUSE();
        gdd->REINDEX();
        gdd->SETINDEX();
    }
    void TearDown() override {
        gdd->CLOSE();
        { OUTPUTSESSION closes; }
        GddTest::TearDown();
    }

    // Writes the dictionary: every table of the description except those
    // left out, in `directory` (T:\OQ\), the menu table in `menuDirectory`
    // when one is given; the rows appended in the order given; every index
    // built.
    void BUILD(const std::vector<OQROW>& rows, const std::set<std::string>& leftOut = {},
               const std::string& menuDirectory = {}) {
        GDOQDATASOURCE writer;
        writer.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS");
        S_DATABASE& db = *writer.DATABASE;
        if (!menuDirectory.empty()) db.TABLEGET(kx::Usual("MNU"))->PATH = menuDirectory;
        for (const S_TABLESPECPTR& t : db.TABLES)
            t->OPENMODE = leftOut.count(t->ALIAS) ? openmode::excluded : openmode::ordinary;
        db.CREATE();
        db.NETUSE();
        for (const OQROW& row : rows) {
            if (leftOut.count(row.table)) continue;
            S_DBSERVER& server = *db.TABLEGET(kx::Usual(row.table))->SERVER();
            ASSERT_TRUE(server.append()) << row.table;
            for (const auto& [field, value] : row.values)
                ASSERT_TRUE(server.fieldPut(field, value)) << row.table << "." << field;
        }
        db.REINDEX();
        db.CLOSE();
        ASSERT_TRUE(errors.empty()) << errors.front().description;
    }

    // Converts T:\OQ\ into the GDD as the conversion driver does; the text
    // of the fatal stop that ended it, "" when it completed.
    std::string CONVERT(const std::string& sourcePath = "T:\\SRC") {
        GDOQDATASOURCE source;
        source.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS", sourcePath);
        std::string stop;
        kx::recover([&] { source.SOURCE2COMMON("T:\\GDD\\"); }, [&](const kx::FatalStop& s) { stop = s.message(); });
        // No dictionary table stays open, however the reading ended.
        for (const S_TABLESPECPTR& t : source.DATABASE->TABLES) EXPECT_FALSE(t->HASSERVER()) << t->ALIAS;
        return stop;
    }

    // The rows of a GDD table in record order, the fields given.
    std::vector<ROW> ROWS(const char* alias, const std::vector<const char*>& fields) {
        S_DBSERVER& server = *gdd->TABLEGET(kx::Usual(alias))->DATASERVER;
        const int order = server.indexOrd();
        server.SETORDER(kx::Usual(0));
        std::vector<ROW> result;
        for (server.goTop(); !server.eof(); server.skip()) {
            ROW row;
            for (const char* f : fields) row.push_back(SHOWN(server.fieldGet(f)));
            result.push_back(row);
        }
        server.SETORDER(kx::Usual(order));
        return result;
    }
    long COUNT(const char* alias) { return gdd->TABLEGET(kx::Usual(alias))->DATASERVER->recCount(); }
    long GDDROWS() {
        long n = 0;
        for (const S_TABLESPECPTR& t : gdd->TABLES) n += t->DATASERVER->recCount();
        return n;
    }

    // The detail lines of the progress log so far, without their TAB.
    std::vector<std::string> DETAILS() const {
        std::ifstream in(host("OUT/KORVEX.LOG"), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '\t') lines.push_back(line.substr(1));
        }
        return lines;
    }

    // The files of a directory below the test's, by name, with their bytes.
    std::map<std::string, std::string> FILES(const std::string& directory) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(host(directory)))
            files[entry.path().filename().string()] = kxtest::readFile(entry.path());
        return files;
    }
    void REMOVE(const std::string& relative) const {
        ASSERT_TRUE(std::filesystem::remove(host(relative))) << relative;
    }

    // The record numbers of an NTX file in key order as an independent
    // reader (perl XBase::Index) walks it ("2,1,4,3"); "" when that reader
    // is not installed, "error: ..." when it cannot read the file.
    std::string INDEPENDENTORDER(const std::string& relative) const {
        if (!haveCommand("perl -MXBase::Index -e 1")) return {};
        const std::string script = dir.write("order.pl", R"PL(
use XBase::Index;
my $idx = XBase::Index->new($ARGV[0], type => 'C') or die "error: " . XBase::Index->errstr;
$idx->prepare_select;
my @recs;
while (my @k = $idx->fetch) { push @recs, $k[1] }
print join(',', @recs);
)PL");
        int status = -1;
        const std::string out = runCommand("perl " + script + " '" + host(relative) + "' 2>&1", &status);
        return status == 0 ? out : "error: " + out;
    }

    kxtest::HeadlessSession gui;
    S_DATABASEPTR gdd;
    // As in a run: an error of the database layer stops the conversion
    // with its description (the errors are collected first).
    kx::HandlerGuard stopOnError{[this](const kx::Error& e) -> kx::Usual {
        errors.push_back(e);
        PROCESSFATAL(e.description);
    }};
};

}  // namespace korvex::testing
