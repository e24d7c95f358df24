// Building the Orvane Qarn description from the schema table, and the key
// type function of its order DDIC6.
#include "dictionary/orvane/database.h"

#include "dbclass/s_codeblock.h"
#include "platform/macro/functions.h"

#include <stdexcept>

namespace korvex {
namespace {

TableSpecPtr addByAlias(S_DATABASE& database, std::string_view alias) {
    for (const GdoqTableDef& table : gdoqSchema())
        if (alias == table.alias) return gdoqTableAdd(database, table);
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

TableSpecPtr gdoqTableAdd(S_DATABASE& oDB, const GdoqTableDef& table) {
    // Always the NTX variant: the design tool writes only NTX indexes.
    TableSpecPtr spec = S_TABLESPEC::create(kx::Usual(""), kx::Usual(""), kx::Usual("DBFNTX"), &oDB);
    spec->ALIAS = table.alias;
    spec->FILENAME = table.file;
    spec->NAME = table.caption;
    spec->OPENMODE = table.openmode;
    spec->FPREFIX = "";
    if (*table.pkey != '\0') spec->PKEY = S_CODEBLOCK(S_C2BLOCK(table.pkey), kx::Usual(table.pkey));
    spec->PREVENTDUPLICATES = 0;
    spec->PRODUCTION = kx::Usual(0);

    Structure rows;
    rows.reserve(table.fields.size());
    for (const GddFieldDef& field : table.fields)
        rows.push_back(FieldRow{field.name, std::string(1, field.type), field.length, 0, field.caption});
    spec->STRUCTASSIGN(std::move(rows));

    for (const GdoqOrderDef& order : table.orders) {
        spec->INDEXADD(std::make_shared<S_INDEXSPEC>(kx::Usual(order.file), S_C2BLOCK(order.key), kx::Usual(order.key),
                                                     false, 0, false, kx::Usual(order.tag), nullptr, kx::Usual("")));
    }
    return spec;
}

TableSpecPtr DDICTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DDIC"); }
TableSpecPtr DICTTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "DICT"); }
TableSpecPtr HELPTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "HELP"); }
TableSpecPtr MNUTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "MNU"); }
TableSpecPtr WINDOWSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINDOWS"); }
TableSpecPtr WINFORMSTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINFORMS"); }
TableSpecPtr WINGETCLTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINGETCL"); }
TableSpecPtr WINTBCOLTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINTBCOL"); }
TableSpecPtr WINTBROWTABLE(S_DATABASE& oDB) { return addByAlias(oDB, "WINTBROW"); }

std::shared_ptr<S_DATABASE> GDOQDATABASE() {
    registerKeyType();
    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "OQARN";
    database->DESCRIPTION = "Orvane Qarn Database";
    database->DRIVER(kx::Usual("DBFNTX"));

    using Adder = TableSpecPtr (*)(S_DATABASE&);
    for (Adder add : {DDICTABLE, DICTTABLE, HELPTABLE, MNUTABLE, WINDOWSTABLE, WINFORMSTABLE, WINGETCLTABLE,
                      WINTBCOLTABLE, WINTBROWTABLE}) {
        add(*database);
    }
    // No relations are declared: this only gives each table its empty tree.
    database->INITRELATIONS();
    return database;
}

}  // namespace korvex
