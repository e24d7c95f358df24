// The whole-run benchmark's programs and GDD.
#include "bench/run_corpus.h"

#include "bench/bench_files.h"

#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "dictionary/gdd/database.h"
#include "platform/error/error.h"
#include "platform/rdd/workareas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kxbench {
namespace {

namespace fs = std::filesystem;
using korvex::S_DBSERVER;
using kx::Usual;

// The sample's files of one directory, in name order.
std::vector<std::pair<std::string, std::string>> sampleFiles(const char* sub) {
    std::vector<std::pair<std::string, std::string>> files;
    // Both parts of each pair are needed: the header copies keep their names, while the programs
    // are renamed and use only the text. A missing sample directory makes the iterator throw.
    for (const auto& entry : fs::directory_iterator(fs::path(KORVEX_SOURCE_DIR) / "examples" / "stock" / sub))
        files.emplace_back(entry.path().filename().string(), readHost(entry.path()));
    // A directory iterator has no fixed order; sorting by name gives P0001.PRG the same source
    // text in each run, so figures and digests can be compared.
    std::sort(files.begin(), files.end());
    return files;
}

// Zero-padded key, so that text order equals number order: 7 becomes "00007". Five digits hold
// only up to 99999, which writeGdd checks before it writes.
std::string id(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", n);
    return text;
}

// One GDD row: the server of its table and its values by field name.
void row(korvex::S_DATABASE& gdd, const char* table, std::initializer_list<std::pair<const char*, Usual>> values) {
    // Each call appends one record first, so the puts that follow fill the new record and not an
    // earlier one. A failed append or put throws, which ends the build instead of leaving a row
    // half filled.
    S_DBSERVER* server = gdd.TABLEGET(Usual(table))->server();
    if (!server || !server->APPEND()) throw std::runtime_error(std::string("cannot append to ") + table);
    for (const auto& [field, value] : values)
        if (!server->server().fieldPut(field, value)) throw std::runtime_error(std::string("cannot set ") + field);
}

// One column that every generated table gets; the length serves as both the field length and the
// browse column width.
struct FieldShape {
    const char* name;
    const char* type;
    int length;
    int decimals;
    const char* caption;
};

// CODE, NAME and AMOUNT also appear by name in the index expressions, the relation keys and the
// help row of writeTable, so a rename here has to be made there too.
constexpr FieldShape kFields[] = {
    {"CODE", "C", 8, 0, "Code"},
    {"NAME", "C", 30, 0, "Name"},
    {"AMOUNT", "N", 12, 2, "Amount"},
    {"SINCE", "D", 8, 0, "Since"},
};
constexpr int kFieldCount = int(std::size(kFields));
constexpr int kTablesPerMenu = 8;

// Call with t counting up from 1: the relation points back to table t - 1, and the first table of
// each group of eight writes the menu the others hang on. A table adds 23 rows, plus a relation
// and at times a menu, so the dictionary grows linearly with the table count.
void writeTable(korvex::S_DATABASE& gdd, int t) {
    const std::string tb = id(t);
    char alias[16], file[16], desc[32], form[24], browse[24];
    std::snprintf(alias, sizeof alias, "T%05d", t);
    std::snprintf(file, sizeof file, "T%05d.DBF", t);
    std::snprintf(desc, sizeof desc, "Table %05d", t);
    std::snprintf(form, sizeof form, "FORM%05d", t);
    std::snprintf(browse, sizeof browse, "LIST%05d", t);

    row(gdd, "DDTABLES",
        {{"TB_ID", tb},
         {"DB_ID", "00001"},
         {"TB_ALIAS", alias},
         {"TB_FILE", file},
         {"TB_DESC", desc},
         {"TB_DRIVER", "DBFNTX"}});
    for (int k = 0; k < kFieldCount; ++k) {
        const FieldShape& f = kFields[k];
        // Each table owns a block of four keys: t = 3 takes "00009" to "00012". The same key
        // serves the field's rows in DDFSPECS, DDFIELDS, DDFCONTS and DDBCOLS.
        const std::string field = id((t - 1) * kFieldCount + k + 1);
        row(gdd, "DDFSPECS",
            {{"FIELD_ID", field},
             {"DB_ID", "00001"},
             {"FIELD_NAME", f.name},
             {"FIELD_TYPE", f.type},
             {"FIELD_LEN", f.length},
             {"FIELD_DEC", f.decimals},
             {"FIELD_DESC", std::string(f.caption) + " of " + desc}});
        row(gdd, "DDFIELDS", {{"DAFLD_ID", field}, {"TB_ID", tb}, {"DAFLD_ORDE", k + 1}, {"FIELD_ID", field}});
        // The prompt in column 2 and its entry field in column 20 share a row, and fields stand
        // two rows apart: 2, 4, 6, 8.
        row(gdd, "DDFCONTS",
            {{"FC_ID", field},
             {"FORM_ID", tb},
             {"FC_ORDER", k + 1},
             {"FIELD_NAME", f.name},
             {"FC_PROMPT", std::string(f.caption) + ":"},
             {"FC_GTYPE", ""},
             {"FC_GROW", 2 * k + 2},
             {"FC_GCOL", 20},
             {"FC_PROW", 2 * k + 2},
             {"FC_PCOL", 2}});
        row(gdd, "DDBCOLS",
            {{"BC_ID", field},
             {"BR_ID", tb},
             {"BC_ORDER", k + 1},
             {"FIELD_NAME", f.name},
             {"BC_HEADING", f.caption},
             {"BC_WIDTH", f.length}});
    }
    // Two index keys a table, 2t - 1 and 2t: t = 3 gives "00005" and "00006". They stay below the
    // field keys' maximum, so the limit in writeGdd covers them.
    row(gdd, "DDINDEXS",
        {{"NTX_ID", id(2 * t - 1)},
         {"TB_ID", tb},
         {"NTX_ORDER", 1},
         {"NTX_FILE", std::string(alias) + "A.NTX"},
         {"NTX_EXPR", "CODE"},
         {"NTX_UNIQUE", true},
         {"NTX_DESCEN", false},
         {"NTX_TAG", "BYCODE"},
         {"NTX_CAPTIO", "By code"}});
    row(gdd, "DDINDEXS",
        {{"NTX_ID", id(2 * t)},
         {"TB_ID", tb},
         {"NTX_ORDER", 2},
         {"NTX_FILE", std::string(alias) + "B.NTX"},
         {"NTX_EXPR", "UPPER(NAME)"},
         {"NTX_UNIQUE", false},
         {"NTX_DESCEN", false},
         {"NTX_TAG", "BYNAME"},
         {"NTX_FOR", "AMOUNT > 0"},
         {"NTX_CAPTIO", "By name"}});
    // The relations form a chain, each table the child of the one before: t = 2 writes relation
    // "00001" from "00001" to "00002". The first table has no parent, so n tables give n - 1
    // relations.
    if (t > 1) {
        row(gdd, "DDRELATS",
            {{"REL_ID", id(t - 1)},
             {"DB_ID", "00001"},
             {"REL_PARENT", id(t - 1)},
             {"REL_CHILD", tb},
             {"REL_PAKEY", "CODE"},
             {"REL_CHKEY", "CODE"},
             {"REL_PATAG", "BYCODE"},
             {"REL_CHTAG", "BYCODE"},
             {"REL_DELACT", "C"},
             {"REL_WIDOK", 1},
             {"REL_ORPHOK", 0},
             {"REL_UPDACT", "C"}});
    }
    // Form, browse and help reuse the table's key, which is how the control and column rows above
    // already refer to their form and browse.
    row(gdd, "DDFORMS",
        {{"FORM_ID", tb},
         {"AP_ID", "00001"},
         {"TB_ID", tb},
         {"FORM_NAME", form},
         {"FORM_TITLE", std::string("Edit ") + desc}});
    row(gdd, "DDBROWSE",
        {{"BR_ID", tb},
         {"AP_ID", "00001"},
         {"TB_ID", tb},
         {"BR_NAME", browse},
         {"BR_TITLE", std::string("List of ") + desc}});
    row(gdd, "DDHELP",
        {{"HELP_ID", tb},
         {"AP_ID", "00001"},
         {"HELP_NAME", form},
         {"HELP_VAR", "CODE"},
         {"HELP_TITLE", std::string("About ") + desc},
         {"HELP_TXT", std::string("The code of a record of ") + desc + ".\r\nIt is unique."}});
    // Tables 1 to 8 give menu 1 and table 9 gives menu 2; only the first of each group writes the
    // menu row.
    const int menu = (t - 1) / kTablesPerMenu + 1;
    if ((t - 1) % kTablesPerMenu == 0) {
        char name[16];
        std::snprintf(name, sizeof name, "MENU%05d", menu);
        row(gdd, "DDMENUS", {{"MENU_ID", id(menu)}, {"AP_ID", "00001"}, {"MENU_NAME", name}});
    }
    row(gdd, "DDMITEMS",
        {{"MI_ID", tb},
         {"MENU_ID", id(menu)},
         {"MI_ORDER", (t - 1) % kTablesPerMenu + 1},
         {"MI_PROMPT", std::string("&") + desc},
         {"MI_BLOCK", std::string("{|oW| ") + form + "{oW}:Show()}"}});
}

}  // namespace

std::size_t writePrograms(const std::string& dir, const std::string& include_dir, int count) {
    std::size_t lines = 0;
    for (const auto& [name, text] : sampleFiles("include")) {
        std::ofstream(fs::path(include_dir) / name, std::ios::binary) << text;
        lines += countLines(text);
    }
    const auto programs = sampleFiles("source");
    for (int i = 0; i < count; ++i) {
        // The sample programs are reused in turn until count files exist.
        const std::string& text = programs[std::size_t(i) % programs.size()].second;
        char name[16];
        std::snprintf(name, sizeof name, "P%04d.PRG", i + 1);
        std::ofstream(fs::path(dir) / name, std::ios::binary) << text;
        lines += countLines(text);
    }
    return lines;
}

void writeGdd(const std::string& dosDir, int tables) {
    // With four fields a table the limit is 24999 tables (99996 keys); 25000 would need a sixth
    // digit.
    if (tables * kFieldCount > 99999) throw std::runtime_error("a GDD key holds five digits: too many tables");
    // The database layer raises its errors; the benchmark has nobody to
    // show them to.
    kx::HandlerGuard guard([](const kx::Error& e) -> Usual { throw std::runtime_error(e.message()); });
    korvex::DatabasePtr gdd = korvex::GDGDDATABASE("DBFNTX");
    gdd->PATH(Usual(dosDir));
    gdd->CREATE();
    gdd->NETUSE();
    row(*gdd, "DDAPPS", {{"AP_ID", "00001"}, {"AP_CAPTION", "Bench"}, {"AP_DESC", "The benchmark's application"}});
    // The one application and one database whose key "00001" the rows of writeTable carry as AP_ID
    // and DB_ID.
    row(*gdd, "DDDBASES", {{"DB_ID", "00001"}, {"AP_ID", "00001"}, {"DB_NAME", "BENCH"}});
    for (int t = 1; t <= tables; ++t) writeTable(*gdd, t);
    gdd->REINDEX();
    gdd->CLOSE();
    // makeGdd unmaps drive T: as soon as this returns, so no work area may still be open on it.
    kx::rdd::DBCloseAll();
}

}  // namespace kxbench
