// Building the GDD description from the schema table.
#include "dictionary/gdd/database.h"

#include "dbclass/s_codeblock.h"

#include <stdexcept>

namespace korvex {
namespace {

// The description kept for the whole program run.
S_DATABASEPTR kept;

S_TABLESPECPTR addByAlias(S_DATABASE& database, const char* alias) {
    const GDDTABLEDEF* table = GDDTABLEOF(alias);
    if (table == nullptr) throw std::logic_error(std::string("GDD schema has no table ") + alias);
    return GDDTABLEADD(database, *table);
}

}  // namespace

S_TABLESPECPTR GDDTABLEADD(S_DATABASE& database, const GDDTABLEDEF& table) {
    S_TABLESPECPTR spec = database.TABLESPEC(kx::Usual(""), kx::Usual(""), kx::Usual(database.DRIVER()), &database);
    spec->ALIAS = table.alias;
    spec->FILENAME = table.alias;
    spec->NAME = table.caption;
    spec->OPENMODE = openmode::ordinary;
    spec->FPREFIX = table.prefix;
    spec->PKEY = S_CODEBLOCK(S_C2BLOCK(table.pkey), kx::Usual(table.pkey));
    spec->PREVENTDUPLICATES = 0;
    spec->PRODUCTION = kx::Usual(0);
    spec->ORDDEFAULT = kx::Usual(GDDORDERNAME(table.alias, 1));

    S_STRUCTURE rows;
    rows.reserve(table.fields.size());
    for (const GDDFIELDDEF& field : table.fields) {
        rows.push_back(S_FIELDROW{field.name, std::string(1, field.type), field.length, 0, field.caption});
    }
    spec->STRUCTASSIGN(std::move(rows));

    // Index file and tag are the same name; INDEXADD numbers the orders.
    int position = 0;
    for (const char* key : table.orders) {
        const std::string name = GDDORDERNAME(table.alias, ++position);
        spec->INDEXADD(spec->INDEXSPEC(kx::Usual(name), S_C2BLOCK(key), kx::Usual(key), false, 0, false,
                                       kx::Usual(name), nullptr, kx::Usual("")));
    }
    return spec;
}

S_TABLESPECPTR DDAPPSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDAPPS"); }
S_TABLESPECPTR DDBCOLSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDBCOLS"); }
S_TABLESPECPTR DDBROWSETABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDBROWSE"); }
S_TABLESPECPTR DDDBASESTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDDBASES"); }
S_TABLESPECPTR DDEVENTSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDEVENTS"); }
S_TABLESPECPTR DDFCONTSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFCONTS"); }
S_TABLESPECPTR DDFIELDSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFIELDS"); }
S_TABLESPECPTR DDFORMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFORMS"); }
S_TABLESPECPTR DDFSPECSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFSPECS"); }
S_TABLESPECPTR DDHELPTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDHELP"); }
S_TABLESPECPTR DDINDEXSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDINDEXS"); }
S_TABLESPECPTR DDMENUSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDMENUS"); }
S_TABLESPECPTR DDMITEMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDMITEMS"); }
S_TABLESPECPTR DDRELATSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDRELATS"); }
S_TABLESPECPTR DDTABLESTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTABLES"); }
S_TABLESPECPTR DDTSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTSETS"); }
S_TABLESPECPTR DDTTSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTTSETS"); }
S_TABLESPECPTR DDWINSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDWINS"); }
S_TABLESPECPTR DDWSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDWSETS"); }

S_DATABASEPTR GDGDDATABASE(const std::string& driver) {
    if (kept && driver.empty()) return kept;

    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "GDD";
    database->DESCRIPTION = "Generic Data Dictionary";
    database->DRIVER(kx::Usual(driver.empty() ? std::string("DBFNTX") : driver));

    // In the order of TABLES: alphabetical by alias.
    using ADDER = S_TABLESPECPTR (*)(S_DATABASE&);
    for (ADDER add : {DDAPPSTABLE, DDBCOLSTABLE, DDBROWSETABLE, DDDBASESTABLE, DDEVENTSTABLE, DDFCONTSTABLE,
                      DDFIELDSTABLE, DDFORMSTABLE, DDFSPECSTABLE, DDHELPTABLE, DDINDEXSTABLE, DDMENUSTABLE,
                      DDMITEMSTABLE, DDRELATSTABLE, DDTABLESTABLE, DDTSETSTABLE, DDTTSETSTABLE, DDWINSTABLE,
                      DDWSETSTABLE}) {
        add(*database);
    }
    // No relations are declared: this only gives each table its empty tree.
    database->INITRELATIONS();
    kept = database;
    return database;
}

}  // namespace korvex
