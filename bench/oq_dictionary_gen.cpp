// Writes an Orvane Qarn dictionary of a given number of tables for the
// dictionary-conversion bench (dictionary_bench.sh): every table with 24
// fields of every type and an index, one menu item each under a main menu,
// written
// through the reader's own description of the dictionary (prefixes ABC
// and ABCS).
//
//   oq_dictionary_gen DIRECTORY TABLES
#include "dbclass/s_dbserver.h"
#include "dictionary/orvane/datasource.h"
#include "platform/dos/drives.h"
#include "platform/error/error.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using kx::Usual;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: oq_dictionary_gen DIRECTORY TABLES\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    // The writer addresses its files by DOS path, so the host directory must stand as T: before
    // SETPARAMETERS names "T:\".
    kx::dos::mapDrive('T', argv[1]);
    int tables = std::atoi(argv[2]);
    int errors = 0;
    // An error is printed and counted, and the empty value returned lets the run go on. The guard
    // lasts to the end of main, so errors from REINDEX and CLOSE count towards the exit code too.
    kx::HandlerGuard report([&](const kx::Error& e) -> Usual {
        std::fprintf(stderr, "error: %s\n", e.description.c_str());
        ++errors;
        return {};
    });
    korvex::GDOQDATASOURCE writer;
    writer.SETPARAMETERS("T:\\", "ABC", "ABCS");
    korvex::S_DATABASE& db = *writer.DATABASE;
    db.CREATE();
    db.NETUSE();
    auto server = [&](const char* alias) { return db.TABLEGET(Usual(alias))->server(); };
    // Appends a record to the table with that alias and fills the named fields in it. The server
    // is looked up anew for each row, which needs the database created and opened first.
    auto put = [&](const char* alias, std::initializer_list<std::pair<const char*, Usual>> values) {
        korvex::S_DBSERVER& s = *server(alias);
        s.APPEND();
        for (const auto& [field, value] : values) s.server().fieldPut(field, value);
    };
    // CHILD_ID "TABLES" is the MENU_ID given to each table's item below; the two must stay equal
    // for the items to hang under this entry.
    put("MNU", {{"MENU_ID", Usual("MAIN")}, {"PROMPT", Usual("~Tables")}, {"CHILD_ID", Usual("TABLES")}});
    for (int i = 1; i <= tables; ++i) {
        char alias[16], file[16], tag[16];
        // Table 7 gets the alias T00007, the file T00007.DBF and the index tag T000071.
        std::snprintf(alias, sizeof alias, "T%05d", i);
        std::snprintf(file, sizeof file, "T%05d.DBF", i);
        std::snprintf(tag, sizeof tag, "T%05d1", i);
        put("DICT", {{"ALIAS", Usual(alias)},
                     {"FILE_NAME", Usual(file)},
                     {"DESCRIPT", Usual(std::string("Table ") + alias)},
                     {"DB_DRIVER", Usual("DBFNTX")},
                     {"INDEXES", Usual(korvex::ILINE("1", "NAME", tag) + korvex::ILINE("1", "KEY", "CODE"))}});
        struct Field {
            const char* name;
            const char* type;
            int length, decimals;
        };
        static const Field kinds[] = {{"CODE", "C", 8, 0}, {"NAME", "C", 30, 0}, {"AMOUNT", "N", 10, 2},
                                      {"WHEN", "D", 8, 0}, {"OK", "L", 1, 0},    {"NOTE", "M", 10, 0}};
        // Four rounds through the six kinds. Field 2 is AMOUNT with the pseudonym AMOUNT1; field 8
        // is the same kind in round two, so both its name and its pseudonym are AMOUNT2. The
        // suffix f / 6 + 1 keeps the names distinct within a table.
        for (int f = 0; f < 24; ++f) {
            const Field& k = kinds[f % 6];
            std::string name = std::string(k.name).substr(0, 6) + std::to_string(f / 6 + 1);
            put("DDIC", {{"ALIAS", Usual(alias)},
                         {"FIELD_NAME", Usual(f < 6 ? std::string(k.name) : name)},
                         {"FIELD_TYPE", Usual(k.type)},
                         {"FIELD_LEN", Usual(k.length)},
                         {"FIELD_DEC", Usual(k.decimals)},
                         {"PSEUDONYM", Usual(name)}});
        }
        // For table 7 the block text is {||T00007()}, a call named after the alias.
        put("MNU", {{"MENU_ID", Usual("TABLES")},
                    {"PROMPT", Usual(std::string("~") + alias)},
                    {"BLOCK", Usual(std::string("{||") + alias + "()}")}});
    }
    db.REINDEX();
    db.CLOSE();
    return errors == 0 ? 0 : 1;
}
