// Test support of the Orvane Qarn reader's tests: the readers' shared
// fixture (an empty GDD in T:\GDD\, the progress log in T:\OUT\, the GDD
// rows read back as text), a small Orvane Qarn dictionary written into
// T:\OQ\ through the reader's own description (prefixes ABC and ABCS), and
// errors of the database layer stopping the run as they do in a real one.
#pragma once

#include "dbclass/s_dbserver.h"
#include "dbclass/s_eset.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/source/tests/reader_fixture.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kxtest {

using namespace korvex;

// One row of a dictionary table: {field, value} pairs.
struct OqRow {
    const char* table;
    std::vector<std::pair<const char*, kx::Usual>> values;
};

class GdoqReaderTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        for (const char* d : {"OQ", "SRC"}) dir.mkdir(d);
        S_ESET(kx::Usual(eset::P_NTXBAR), kx::Usual(false));
    }

    // Writes the dictionary: every table of the description except those
    // left out, in `directory` (T:\OQ\), the menu table in `menuDirectory`
    // when one is given; the rows appended in the order given; every index
    // built.
    void build(const std::vector<OqRow>& rows, const std::set<std::string>& leftOut = {},
               const std::string& menuDirectory = {}) {
        GDOQDATASOURCE writer;
        writer.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS");
        S_DATABASE& db = *writer.DATABASE;
        if (!menuDirectory.empty()) db.TABLEGET(kx::Usual("MNU"))->PATH = menuDirectory;
        for (const TableSpecPtr& t : db.TABLES)
            t->OPENMODE = leftOut.count(t->ALIAS) ? openmode::excluded : openmode::ordinary;
        db.CREATE();
        db.NETUSE();
        for (const OqRow& row : rows) {
            if (leftOut.count(row.table)) continue;
            S_DBSERVER& server = *db.TABLEGET(kx::Usual(row.table))->server();
            ASSERT_TRUE(server.APPEND()) << row.table;
            for (const auto& [field, value] : row.values)
                ASSERT_TRUE(server.server().fieldPut(field, value)) << row.table << "." << field;
        }
        db.REINDEX();
        db.CLOSE();
        ASSERT_TRUE(errors.empty()) << errors.front().description;
    }

    // Converts T:\OQ\ into the GDD as the conversion driver does; the text
    // of the fatal stop that ended it, "" when it completed.
    std::string convert(const std::string& sourcePath = "T:\\SRC") {
        GDOQDATASOURCE source;
        source.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS", sourcePath);
        std::string stop;
        kx::recover([&] { source.SOURCE2COMMON("T:\\GDD\\"); }, [&](const kx::FatalStop& s) { stop = s.message(); });
        // No dictionary table stays open, however the reading ended.
        for (const TableSpecPtr& t : source.DATABASE->TABLES) EXPECT_FALSE(t->hasServer()) << t->ALIAS;
        return stop;
    }

    // The number of rows in the whole GDD.
    long gddRows() {
        long n = 0;
        for (const TableSpecPtr& t : gdd->TABLES) n += t->DATASERVER->server().recCount();
        return n;
    }

    // The files of a directory below the test's, by name, with their bytes.
    std::map<std::string, std::string> files(const std::string& directory) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(host(directory)))
            files[entry.path().filename().string()] = kxtest::readFile(entry.path());
        return files;
    }
    void remove(const std::string& relative) const { ASSERT_TRUE(std::filesystem::remove(host(relative))) << relative; }

    // As in a run: an error of the database layer stops the conversion
    // with its description (the errors are collected first).
    kx::HandlerGuard stopOnError{[this](const kx::Error& e) -> kx::Usual {
        errors.push_back(e);
        PROCESSFATAL(e.description);
    }};
};

}  // namespace kxtest
