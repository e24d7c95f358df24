// The sample GDD of the generator tests: three tables of database 00001
// (CUSTOMER with a field of every type, ORDERS without a description,
// NOTES without fields, orders or relations), their field specifications,
// orders and relations, plus a relation of another database. Rows are
// appended out of key order on purpose, so the modules show the orders
// the driver sets. The golden modules in golden/ are written by hand
// from these rows.
#pragma once

#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "platform/value/usual.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kxtest {

using namespace korvex;

struct GddRow {
    const char* table;
    std::vector<std::pair<const char*, kx::Usual>> values;
};

inline const std::vector<GddRow>& sampleGdd() {
    // clang-format off
    static const std::vector<GddRow> rows = {
        // Tables: 00002 first; ORDERS has no description, NOTES' holds an
        // apostrophe.
        {"DDTABLES", {{"TB_ID", "00002"}, {"DB_ID", "00001"}, {"TB_ALIAS", "ORDERS"}, {"TB_FILE", "ORDERS.DBF"},
                      {"TB_DESC", ""}, {"TB_DRIVER", "DBFCDX"}}},
        {"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "CUSTOMER"},
                      {"TB_FILE", "C:\\DATA\\CUSTOMER.DBF"}, {"TB_DESC", "Customer master file"},
                      {"TB_DRIVER", "DBFNTX"}}},
        {"DDTABLES", {{"TB_ID", "00003"}, {"DB_ID", "00001"}, {"TB_ALIAS", "notes"}, {"TB_FILE", "NOTES"},
                      {"TB_DESC", "Customer's notes"}, {"TB_DRIVER", "DBFNTX"}}},

        // Field specifications: every type, descriptions with quotes of
        // either kind and both, reserved names, aliases.
        {"DDFSPECS", {{"FIELD_ID", "00001"}, {"DB_ID", "00001"}, {"FIELD_NAME", "CUSTNO"}, {"FIELD_TYPE", "C"},
                      {"FIELD_LEN", 6}, {"FIELD_DEC", 0}, {"FIELD_DESC", "Customer number"}}},
        {"DDFSPECS", {{"FIELD_ID", "00002"}, {"DB_ID", "00001"}, {"FIELD_NAME", "NAME"}, {"FIELD_TYPE", "C"},
                      {"FIELD_LEN", 30}, {"FIELD_DEC", 0}, {"FIELD_DESC", "Customer name"}}},
        {"DDFSPECS", {{"FIELD_ID", "00003"}, {"DB_ID", "00001"}, {"FIELD_NAME", "Date"}, {"FIELD_TYPE", "D"},
                      {"FIELD_LEN", 8}, {"FIELD_DEC", 0}, {"FIELD_DESC", ""}}},
        {"DDFSPECS", {{"FIELD_ID", "00004"}, {"DB_ID", "00001"}, {"FIELD_NAME", "BALANCE"}, {"FIELD_TYPE", "N"},
                      {"FIELD_LEN", 10}, {"FIELD_DEC", 2}, {"FIELD_DESC", "Balance \"due\""}}},
        {"DDFSPECS", {{"FIELD_ID", "00005"}, {"DB_ID", "00001"}, {"FIELD_NAME", "ACTIVE"}, {"FIELD_TYPE", "L"},
                      {"FIELD_LEN", 1}, {"FIELD_DEC", 0}, {"FIELD_DESC", "Active?"}, {"FIELD_NALS", "isactive"}}},
        {"DDFSPECS", {{"FIELD_ID", "00006"}, {"DB_ID", "00001"}, {"FIELD_NAME", "REMARKS"}, {"FIELD_TYPE", "M"},
                      {"FIELD_LEN", 10}, {"FIELD_DEC", 0}, {"FIELD_DESC", "The clerk's \"remarks\""}}},
        {"DDFSPECS", {{"FIELD_ID", "00007"}, {"DB_ID", "00001"}, {"FIELD_NAME", "TXT"}, {"FIELD_TYPE", "C"},
                      {"FIELD_LEN", 20}, {"FIELD_DEC", 0}, {"FIELD_DESC", "Free text"}}},
        {"DDFSPECS", {{"FIELD_ID", "00008"}, {"DB_ID", "00001"}, {"FIELD_NAME", "ORDNO"}, {"FIELD_TYPE", "C"},
                      {"FIELD_LEN", 8}, {"FIELD_DEC", 0}, {"FIELD_DESC", "Order number"}}},
        {"DDFSPECS", {{"FIELD_ID", "00009"}, {"DB_ID", "00001"}, {"FIELD_NAME", "AMOUNT"}, {"FIELD_TYPE", "N"},
                      {"FIELD_LEN", 12}, {"FIELD_DEC", 2}, {"FIELD_DESC", "Amount"}}},

        // Data fields of CUSTOMER (second one first) and ORDERS. TXT is
        // renamed Text by its data field, whose alias is its own name;
        // ORDERS' CUSTNO shares the specification of CUSTOMER's.
        {"DDFIELDS", {{"DAFLD_ID", "00002"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 2}, {"FIELD_ID", "00002"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00001"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 1}, {"FIELD_ID", "00001"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00003"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 3}, {"FIELD_ID", "00003"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00004"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 4}, {"FIELD_ID", "00004"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00005"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 5}, {"FIELD_ID", "00005"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00006"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 6}, {"FIELD_ID", "00006"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00007"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 7}, {"FIELD_ID", "00007"},
                      {"DAFLD_NAME", "Text"}, {"DAFLD_NALS", "text"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00008"}, {"TB_ID", "00002"}, {"DAFLD_ORDE", 1}, {"FIELD_ID", "00008"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00009"}, {"TB_ID", "00002"}, {"DAFLD_ORDE", 2}, {"FIELD_ID", "00001"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00010"}, {"TB_ID", "00002"}, {"DAFLD_ORDE", 3}, {"FIELD_ID", "00009"}}},

        // Orders: CUSTOMER's second first; it has a FOR condition, a
        // caption with an apostrophe and a hidden flag above 1.
        {"DDINDEXS", {{"NTX_ID", "00002"}, {"TB_ID", "00001"}, {"NTX_ORDER", 2}, {"NTX_FILE", "CUSTNAME.NTX"},
                      {"NTX_EXPR", "UPPER(NAME)"}, {"NTX_UNIQUE", false}, {"NTX_DESCEN", true},
                      {"NTX_TAG", "CUSTNAME"}, {"NTX_FOR", "ACTIVE"}, {"NTX_CAPTIO", "Customer's name"},
                      {"NTX_HIDDEN", 2}}},
        {"DDINDEXS", {{"NTX_ID", "00001"}, {"TB_ID", "00001"}, {"NTX_ORDER", 1}, {"NTX_FILE", "CUSTNO.NTX"},
                      {"NTX_EXPR", "CUSTNO"}, {"NTX_UNIQUE", true}, {"NTX_DESCEN", false}, {"NTX_TAG", "CUSTNO"},
                      {"NTX_FOR", ""}, {"NTX_CAPTIO", "By number"}, {"NTX_HIDDEN", 0}}},
        {"DDINDEXS", {{"NTX_ID", "00003"}, {"TB_ID", "00002"}, {"NTX_ORDER", 1}, {"NTX_FILE", "ORDERS.CDX"},
                      {"NTX_EXPR", "CUSTNO+ORDNO"}, {"NTX_UNIQUE", false}, {"NTX_DESCEN", false},
                      {"NTX_TAG", "ORDCUST"}, {"NTX_FOR", ""}, {"NTX_CAPTIO", "By customer"}, {"NTX_HIDDEN", 1}}},

        // Relations: CUSTOMER parent of ORDERS and of a table that does not
        // exist; ORDERS parent of NOTES by a key with apostrophes; one of
        // database 00002 that no module of database 00001 shows.
        {"DDRELATS", {{"REL_ID", "00002"}, {"DB_ID", "00001"}, {"REL_PARENT", "00001"}, {"REL_CHILD", "00009"},
                      {"REL_PAKEY", "CUSTNO"}, {"REL_CHKEY", "CUSTNO"}, {"REL_PATAG", "CUSTNO"},
                      {"REL_CHTAG", ""}, {"REL_DELACT", "R"}, {"REL_WIDOK", 0}, {"REL_ORPHOK", 0},
                      {"REL_UPDACT", "R"}}},
        {"DDRELATS", {{"REL_ID", "00001"}, {"DB_ID", "00001"}, {"REL_PARENT", "00001"}, {"REL_CHILD", "00002"},
                      {"REL_PAKEY", "CUSTNO"}, {"REL_CHKEY", "CUSTNO"}, {"REL_PATAG", "CUSTNO"},
                      {"REL_CHTAG", "ORDCUST"}, {"REL_DELACT", "C"}, {"REL_WIDOK", 1}, {"REL_ORPHOK", 0},
                      {"REL_UPDACT", "C"}}},
        {"DDRELATS", {{"REL_ID", "00003"}, {"DB_ID", "00001"}, {"REL_PARENT", "00002"}, {"REL_CHILD", "00003"},
                      {"REL_PAKEY", "ORDNO+'-'"}, {"REL_CHKEY", "LEFT(ORDNO,8)+'-'"}, {"REL_PATAG", "ORDCUST"},
                      {"REL_CHTAG", ""}, {"REL_DELACT", "N"}, {"REL_WIDOK", 1}, {"REL_ORPHOK", 1},
                      {"REL_UPDACT", "N"}}},
        {"DDRELATS", {{"REL_ID", "00004"}, {"DB_ID", "00002"}, {"REL_PARENT", "00001"}, {"REL_CHILD", "00002"},
                      {"REL_PAKEY", "OTHER"}, {"REL_CHKEY", "OTHER"}, {"REL_PATAG", "OTHER"},
                      {"REL_CHTAG", "OTHER"}, {"REL_DELACT", "C"}, {"REL_WIDOK", 1}, {"REL_ORPHOK", 1},
                      {"REL_UPDACT", "C"}}},
    };
    // clang-format on
    return rows;
}

// Appends the rows to the open GDD tables (indexes open or not).
inline void addGddRows(S_DATABASE& gdd, const std::vector<GddRow>& rows) {
    for (const GddRow& row : rows) {
        S_DBSERVER* server = gdd.TABLEGET(kx::Usual(row.table))->server();
        ASSERT_NE(server, nullptr) << row.table;
        ASSERT_TRUE(server->APPEND()) << row.table;
        for (const auto& [field, value] : row.values) ASSERT_TRUE(server->server().fieldPut(field, value)) << field;
        server->server().commit();
    }
}

}  // namespace kxtest
