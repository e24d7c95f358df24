// Test support of the dictionary readers' tests (Capella DDE, Orvane Qarn,
// Zachary): an empty GDD created, opened and indexed in T:\GDD\ as the
// conversion driver leaves it for a reader, the progress log in T:\OUT\,
// a headless session for the fatal stop, the GDD rows read back as text,
// and the order of an index file as an independent reader walks it.
#pragma once

#include "dbclass/s_dbserver.h"
#include "dictionary/gdd/database.h"
#include "dictionary/gdd/tests/gdd_fixture.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "tests/support/headless_session.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

using Row = std::vector<std::string>;

// A field value as the tests compare it: text without trailing blanks,
// numbers without blanks, logicals "T"/"F", NIL "NIL".
inline std::string shown(const kx::Usual& value) {
    if (value.isText()) return kx::RTrim(value.text());
    if (value.isNumber()) return kx::AllTrim(kx::Str(value.number()));
    if (value.isLogical()) return value.logical() ? "T" : "F";
    return "NIL";
}

// Values of one record: {field name, value}.
using Values = std::vector<std::pair<const char*, kx::Usual>>;

inline void appendValues(S_DBSERVER& server, const Values& values) {
    ASSERT_TRUE(server.ADDREC());
    for (const auto& [field, value] : values) ASSERT_TRUE(server.server().fieldPut(field, value)) << field;
}

class ReaderTest : public GddTest {
protected:
    void SetUp() override {
        GddTest::SetUp();
        dir.mkdir("GDD");
        dir.mkdir("OUT");
        PROGRESS2NEW(nullptr);
        PROGRESS1NEW(nullptr);
        PROCESSFAILED(false);
        PROGRESSREPORTNEW("T:\\OUT\\");
        gdd = GDGDDATABASE("DBFNTX");
        gdd->PATH(kx::Usual("T:\\GDD\\"));
        gdd->CREATE();
        gdd->NETUSE();
        gdd->REINDEX();
        gdd->SETINDEX();
    }
    void TearDown() override {
        gdd->CLOSE();
        { OutputSession closes; }
        GddTest::TearDown();
    }

    // The rows of a GDD table in record order, the fields given.
    std::vector<Row> rows(const char* alias, const std::vector<const char*>& fields) {
        S_DBSERVER& server = *gdd->TABLEGET(kx::Usual(alias))->DATASERVER;
        const int order = server.server().indexOrd();
        server.SETORDER(kx::Usual(0));
        std::vector<Row> result;
        for (server.server().goTop(); !server.server().eof(); server.server().skip()) {
            Row row;
            for (const char* f : fields) row.push_back(shown(server.server().fieldGet(f)));
            result.push_back(row);
        }
        server.SETORDER(kx::Usual(order));
        return result;
    }
    long count(const char* alias) { return gdd->TABLEGET(kx::Usual(alias))->DATASERVER->server().recCount(); }

    // The detail lines of the progress log so far, without their TAB.
    std::vector<std::string> details() {
        flushReports();
        std::ifstream in(host("OUT/KORVEX.LOG"), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '\t') lines.push_back(line.substr(1));
        }
        return lines;
    }

    // The host path of a file in a directory below the test's, its name
    // matched without regard to case as the DOS view does ("" when none).
    std::string hostFile(const std::string& directory, const std::string& name) {
        for (const auto& entry : std::filesystem::directory_iterator(host(directory)))
            if (kx::Upper(entry.path().filename().string()) == kx::Upper(name)) return entry.path().string();
        return {};
    }
    // The bytes of such a file (to show that a dictionary file is unchanged).
    std::string bytes(const std::string& directory, const std::string& name) {
        const std::string path = hostFile(directory, name);
        EXPECT_FALSE(path.empty()) << name;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The record numbers of an NTX file in key order as an independent
    // reader (perl XBase::Index) walks it: "2,1,4,3"; "" when that reader
    // is not installed, "error: ..." when it cannot read the file.
    std::string independentOrder(const std::string& ntxHostPath) {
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
        const std::string out = runCommand("perl " + script + " '" + ntxHostPath + "' 2>&1", &status);
        return status == 0 ? out : "error: " + out;
    }

    kxtest::HeadlessSession gui;
    DatabasePtr gdd;
};

}  // namespace kxtest
