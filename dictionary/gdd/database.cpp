// Building the GDD description from the schema table.
#include "dictionary/gdd/database.h"

#include "dbclass/s_codeblock.h"

#include <stdexcept>

namespace korvex {
namespace {

// The description kept for the whole program run.
DatabasePtr kept;

TableSpecPtr addByAlias(S_DATABASE& database, const char* alias) {
    const GddTableDef* table = gddTableOf(alias);
    // The aliases are fixed in the functions below, so a miss means that they and the schema table
    // disagree. It throws here, before the null row could be dereferenced.
    if (table == nullptr) throw std::logic_error(std::string("GDD schema has no table ") + alias);
    return gddTableAdd(database, *table);
}

}  // namespace

TableSpecPtr gddTableAdd(S_DATABASE& database, const GddTableDef& table) {
    // The specification takes its driver from the database at this moment, so DRIVER must be set
    // before any table is added. This is also the one call here that is handed the database
    // itself.
    TableSpecPtr spec = database.TABLESPEC(kx::Usual(""), kx::Usual(""), kx::Usual(database.DRIVER()), &database);
    spec->ALIAS = table.alias;
    spec->FILENAME = table.alias;
    spec->NAME = table.caption;
    spec->OPENMODE = openmode::ordinary;
    spec->FPREFIX = table.prefix;
    // The block and its text come from the same schema string, so the compiled key and the
    // readable one cannot drift apart.
    spec->PKEY = S_CODEBLOCK(S_C2BLOCK(table.pkey), kx::Usual(table.pkey));
    spec->PREVENTDUPLICATES = 0;
    spec->PRODUCTION = kx::Usual(0);
    // The default is the first order. Its name comes from gddOrderName with position 1, the same
    // call the loop below makes for the first key, so the two must keep using the same numbering.
    spec->ORDDEFAULT = kx::Usual(gddOrderName(table.alias, 1));

    Structure rows;
    rows.reserve(table.fields.size());
    for (const GddFieldDef& field : table.fields) {
        // The schema holds the type as a single character, which becomes a one-letter string.
        // Decimals are 0 for every field.
        rows.push_back(FieldRow{field.name, std::string(1, field.type), field.length, 0, field.caption});
    }
    spec->STRUCTASSIGN(std::move(rows));

    // Index file and tag are the same name; INDEXADD numbers the orders.
    int position = 0;
    // The position is raised before use, so the first key gets number 1. Names follow the place in
    // the schema's list: moving a key there renames its tag and file.
    for (const char* key : table.orders) {
        const std::string name = gddOrderName(table.alias, ++position);
        spec->INDEXADD(spec->INDEXSPEC(kx::Usual(name), S_C2BLOCK(key), kx::Usual(key), false, 0, false,
                                       kx::Usual(name), nullptr, kx::Usual("")));
    }
    return spec;
}

// The functions share one signature so that GDGDDATABASE can run through them as a list of
// pointers.
TableSpecPtr DDAPPSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDAPPS"); }
TableSpecPtr DDBCOLSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDBCOLS"); }
TableSpecPtr DDBROWSETABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDBROWSE"); }
TableSpecPtr DDDBASESTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDDBASES"); }
TableSpecPtr DDEVENTSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDEVENTS"); }
TableSpecPtr DDFCONTSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFCONTS"); }
TableSpecPtr DDFIELDSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFIELDS"); }
TableSpecPtr DDFORMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFORMS"); }
TableSpecPtr DDFSPECSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDFSPECS"); }
TableSpecPtr DDHELPTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDHELP"); }
TableSpecPtr DDINDEXSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDINDEXS"); }
TableSpecPtr DDMENUSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDMENUS"); }
TableSpecPtr DDMITEMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDMITEMS"); }
TableSpecPtr DDRELATSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDRELATS"); }
TableSpecPtr DDTABLESTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTABLES"); }
TableSpecPtr DDTSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTSETS"); }
TableSpecPtr DDTTSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDTTSETS"); }
TableSpecPtr DDWINSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDWINS"); }
TableSpecPtr DDWSETSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDWSETS"); }

DatabasePtr GDGDDATABASE(const std::string& driver) {
    // Only an empty driver reuses the kept description. Asking for "DBFCDX" twice builds two
    // separate objects, and a later call without a driver answers the second.
    if (kept && driver.empty()) return kept;

    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "GDD";
    database->DESCRIPTION = "Generic Data Dictionary";
    database->DRIVER(kx::Usual(driver.empty() ? std::string("DBFNTX") : driver));

    // In the order of TABLES: alphabetical by alias.
    using Adder = TableSpecPtr (*)(S_DATABASE&);
    // A schema table whose function is missing from this list does not appear in the description.
    // The returned specifications are not needed here, as the database holds them.
    for (Adder add :
         {DDAPPSTABLE, DDBCOLSTABLE, DDBROWSETABLE, DDDBASESTABLE, DDEVENTSTABLE, DDFCONTSTABLE, DDFIELDSTABLE,
          DDFORMSTABLE, DDFSPECSTABLE, DDHELPTABLE, DDINDEXSTABLE, DDMENUSTABLE, DDMITEMSTABLE, DDRELATSTABLE,
          DDTABLESTABLE, DDTSETSTABLE, DDTTSETSTABLE, DDWINSTABLE, DDWSETSTABLE}) {
        add(*database);
    }
    // No relations are declared: this only gives each table its empty tree.
    database->INITRELATIONS();
    // The slot is filled last, so if an adder throws, the earlier description stays in place and a
    // half-built one is never handed out.
    kept = database;
    return database;
}

}  // namespace korvex
