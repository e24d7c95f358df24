// Building the Orvane Qarn description from the schema table, and the key
// type function of its order DDIC6.
#include "dictionary/orvane/database.h"

#include "dbclass/s_codeblock.h"
#include "platform/macro/functions.h"

#include <stdexcept>

namespace korvex {
namespace {

S_TABLESPECPTR addByAlias(S_DATABASE& database, std::string_view alias) {
    for (const GDOQTABLEDEF& table : GDOQSCHEMA())
        if (alias == table.alias) return GDOQTABLEADD(database, table);
    throw std::logic_error("Orvane Qarn schema has no table " + std::string(alias));
}

// The key of DDIC6 calls KEYTYPE, so wherever the dictionary's indexes
// are built or their keys evaluated the function must be known by name.
void registerKeyType() {
    kx::macro::registerFunction("KEYTYPE", [](std::span<const kx::Usual> args) {
        if (args.empty() || !args[0].isText()) return kx::Usual("4");
        return kx::Usual(KEYTYPE(args[0].text()));
    });
}

}  // namespace

std::string KEYTYPE(std::string_view keyType) {
    if (keyType == " ") return "3";
    if (keyType == "P") return "0";
    if (keyType == "F") return "1";
    if (keyType == "S") return "2";
    return "4";
}

S_TABLESPECPTR GDOQTABLEADD(S_DATABASE& oDB, const GDOQTABLEDEF& table) {
    // Always the NTX variant: the design tool writes only NTX indexes.
    S_TABLESPECPTR spec = S_TABLESPEC::create(kx::Usual(""), kx::Usual(""), kx::Usual("DBFNTX"), &oDB);
    spec->ALIAS = table.alias;
    spec->FILENAME = table.file;
    spec->NAME = table.caption;
    spec->OPENMODE = table.openmode;
    spec->FPREFIX = "";
    if (*table.pkey != '\0') spec->PKEY = S_CODEBLOCK(S_C2BLOCK(table.pkey), kx::Usual(table.pkey));
    spec->PREVENTDUPLICATES = 0;
    spec->PRODUCTION = kx::Usual(0);

    S_STRUCTURE rows;
    rows.reserve(table.fields.size());
    for (const GDDFIELDDEF& field : table.fields)
        rows.push_back(S_FIELDROW{field.name, std::string(1, field.type), field.length, 0, field.caption});
    spec->STRUCTASSIGN(std::move(rows));

    for (const GDOQORDERDEF& order : table.orders) {
        spec->INDEXADD(std::make_shared<S_INDEXSPEC>(kx::Usual(order.file), S_C2BLOCK(order.key),
                                                     kx::Usual(order.key), false, 0, false, kx::Usual(order.tag),
                                                     nullptr, kx::Usual("")));
    }
    return spec;
}

S_TABLESPECPTR DDICTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDIC"); }
S_TABLESPECPTR DICTTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DICT"); }
S_TABLESPECPTR HELPTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "HELP"); }
S_TABLESPECPTR MNUTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "MNU"); }
S_TABLESPECPTR WINDOWSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINDOWS"); }
S_TABLESPECPTR WINFORMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINFORMS"); }
S_TABLESPECPTR WINGETCLTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINGETCL"); }
S_TABLESPECPTR WINTBCOLTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINTBCOL"); }
S_TABLESPECPTR WINTBROWTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINTBROW"); }

std::shared_ptr<S_DATABASE> GDOQDATABASE() {
    registerKeyType();
    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "OQARN";
    database->DESCRIPTION = "Orvane Qarn Database";
    database->DRIVER(kx::Usual("DBFNTX"));

    using ADDER = S_TABLESPECPTR (*)(S_DATABASE&);
    for (ADDER add : {DDICTABLE, DICTTABLE, HELPTABLE, MNUTABLE, WINDOWSTABLE, WINFORMSTABLE, WINGETCLTABLE,
                      WINTBCOLTABLE, WINTBROWTABLE}) {
        add(*database);
    }
    // No relations are declared: this only gives each table its empty tree.
    database->INITRELATIONS();
    return database;
}

}  // namespace korvex
