// The Capella DDE schema: its tables, the help table and the relations as
// data, and the functions that build the description from them.
#include "dictionary/capella/schema.h"

#include "dbclass/s_codeblock.h"
#include "dbclass/s_dbserver.h"
#include "platform/macro/functions.h"

namespace korvex {

// Turns constant rows of table, field, order and relation names into a live S_DATABASE and hands
// it out through one module-wide slot. S_DDDATABASE calls build when a description is wanted;
// build walks gdcpSchema, lets structureOf and describe fill in the table specifications, then
// adds the rows of gdcpRelations and initialises them. The help table stays off that path:
// GDCPHELPTABLE adds it to a database the caller already holds, so a newly built description lacks
// it until that call is made again. The constant rows are made on first use and returned by
// reference, so they stay valid for the rest of the run.
const std::vector<GdcpTableDef>& gdcpSchema() {
    // clang-format off
    static const std::vector<GdcpTableDef> schema = {
    {"ddfields", "ddfields", "Data Dictionary Fields", "DDFIELD1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"FIELD_ORDE", 'N', 3, "Order"},
         {"FIELD_NAME", 'C', 10, "Field Name"},
         {"FIELD_TYPE", 'C', 3, "Field Type"},
         {"FIELD_LEN", 'N', 3, "Field Len"},
         {"FIELD_DEC", 'N', 3, "Field Dec"},
         {"FIELD_DESC", 'C', 78, "Field Desc"},
         {"FIELD_VALI", 'C', 100, "DI Valid"},
         {"FIELD_NOTE", 'M', 10, "Notes"},
     },
     {{"DDFIELD1", "upper(table_alia)+str(field_orde,3)"},
      {"DDFIELD2", "upper(table_alia)+upper(field_name)"},
      {"DDFIELD3", "upper(field_name)"}}},
    {"ddViews", "ddviews", "Data Dictionary Views", "DDVIEWS1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"VIEW_NO", 'N', 2, "No."},
         {"VIEW_TITLE", 'C', 80, "Title"},
     },
     {{"DDVIEWS1", "upper(table_alia)+str(view_no,2)"}}},
    {"ddVCols", "ddvCols", "Data Dictionary View Columns", "DDVCOLS1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"VIEW_NO", 'N', 2, "No."},
         {"FIELD_NAME", 'C', 10, "Field Name"},
         {"VCOL_ORDER", 'N', 3, "Order"},
         {"VCOL_CBLOC", 'C', 50, "Block"},
         {"VCOL_PICTU", 'C', 30, "Picture"},
         {"VCOL_HEADI", 'C', 78, "Heading"},
     },
     {{"DDVCOLS1", "upper(table_alia)+str(view_no,2)+str(VCol_order,3)"},
      {"DDVCOLS2", "upper(table_alia)+field_name"}}},
    {"ddForms", "ddForms", "Data Dictionary Forms", "DDFORMS1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"FORM_NO", 'N', 2, "No."},
         {"FORM_TITLE", 'C', 80, "Title"},
         {"FORM_REBUI", 'C', 40, "Rebuild GetList"},
         {"FORM_CLSSC", 'L', 1, "Clear Screen"},
         {"FORM_STATU", 'C', 80, "Status Line"},
         {"FORM_PRR", 'C', 40, "PreRead"},
         {"FORM_POR", 'C', 40, "PostRead"},
         {"FORM_PRRW", 'C', 40, "PreReadWrite"},
         {"FORM_PORW", 'C', 40, "PostReadWrite"},
         {"FORM_PORA", 'C', 40, "PostReadAbort"},
         {"FORM_ED", 'C', 40, "EnableDelete"},
         {"FORM_POD", 'C', 40, "PostDelete"},
         {"FORM_POCD", 'C', 40, "PostChildDelete"},
         {"FORM_PODA", 'C', 40, "PostDeleteAbort"},
         {"FORM_RVALI", 'L', 1, "ReadValid"},
         {"FORM_RVBLO", 'C', 40, "ReadValidBlock"},
         {"FORM_RSGET", 'N', 2, "Start GET"},
     },
     {{"DDFORMS1", "upper(table_alia)+str(form_no,2)"}}},
    {"ddFGets", "ddFGets", "Data Dictionary Form Gets", "DDFGETS1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"FORM_NO", 'N', 2, "No."},
         {"FIELD_NAME", 'C', 10, "Field Name"},
         {"EDIT_MODE", 'C', 1, "Edit Mode"},
         {"EDIT_ORDER", 'N', 3, "Order"},
         {"EDIT_PROW", 'N', 3, "SAY Row"},
         {"EDIT_PCOL", 'N', 3, "SAY Col"},
         {"EDIT_PROMP", 'C', 78, "SAY"},
         {"EDIT_GROW", 'N', 3, "GET Row"},
         {"EDIT_GCOL", 'N', 3, "GET Col"},
         {"EDIT_PICT", 'C', 30, "GET Picture"},
         {"EDIT_WHEN", 'C', 100, "GET WHEN"},
         {"EDIT_VALID", 'C', 100, "GET VALID"},
         {"EDIT_DEFAU", 'C', 78, "Default"},
         {"EDIT_MANDA", 'C', 78, "Mandatory"},
         {"EDIT_SCATT", 'C', 78, "Scatter"},
         {"EDIT_GATHE", 'C', 78, "Gather"},
     },
     {{"DDFGETS1", "upper(table_alia)+str(form_no,2)+str(edit_order,3)"},
      {"DDFGETS2", "upper(table_alia)+field_name"}}},
    {"ddindexs", "ddindexs", "Data Dictionary Indexes", "DDINDEX1",
     {
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"NTX_ORDER", 'N', 2, "Order"},
         {"NTX_EXPR", 'C', 100, "Key"},
         {"NTX_UNIQUE", 'L', 1, "Unique ?"},
         {"NTX_DESCEN", 'L', 1, "Descend ?"},
         {"NTX_TAG", 'C', 10, "Tag"},
         {"NTX_FOR", 'C', 100, "FOR"},
     },
     {{"DDINDEX1", "upper(table_alia)+str(ntx_order,2)"},
      {"DDINDEX2", "upper(table_alia)+upper(ntx_tag)"}}},
    {"ddrelats", "ddrelats", "Data Dictionary Relations", "DDRELAT1",
     {
         {"PARENT", 'C', 10, "Parent"},
         {"CHILD", 'C', 10, "Child"},
         {"PARENTKEY", 'C', 100, "Parent Key"},
         {"CHILDKEY", 'C', 100, "Child Key"},
         {"PARENTORD", 'C', 10, "Parent Order"},
         {"CHILDORD", 'C', 10, "Child Order"},
         {"ACTION", 'C', 1, "Delete Action"},
         {"WIDOWOK", 'N', 1, "Widows OK ?"},
         {"ORPHANOK", 'N', 1, "Orphans OK ?"},
         {"ACTIONREPL", 'C', 1, "Replace Action"},
     },
     {{"DDRELAT1", "parent+child"},
      {"DDRELAT2", "child+parent"}}},
    {"ddtables", "ddtables", "Data Dictionary Tables", "DDTABLE1",
     {
         {"TABLE_FILE", 'C', 40, "Filename"},
         {"TABLE_ALIA", 'C', 10, "Alias"},
         {"TABLE_NAME", 'C', 40, "Name"},
         {"TABLE_OPEN", 'N', 2, "Open Mode"},
         {"TABLE_PKEY", 'C', 100, "Primary Key"},
         {"TABLE_PDUP", 'N', 2, "Prevent Duplicates ?"},
         {"TABLE_CLAS", 'C', 20, "Table Class"},
         {"TABLE_SUPE", 'C', 20, "Super Class"},
         {"TABLE_FPRE", 'C', 10, "Field Prefix"},
         {"TABLE_DRIV", 'C', 50, "RDD"},
         {"TABLE_NOTE", 'M', 10, "Notes"},
         {"TABLE_ORDD", 'C', 10, "Default Order"},
         {"TABLE_PROD", 'N', 1, "Prod. Index ?"},
         {"TABLE_XTRA", 'C', 40, "Extra Info"},
     },
     {{"DDTABLE1", "upper(table_alia)+upper(table_file)"}}},
    {"ddDBase", "ddDBase", "Data Dictionary Database", "",
     {
         {"DBASE_NAME", 'C', 78, "Name"},
         {"DBASE_CLAS", 'C', 40, "Table Class"},
         {"DBASE_DESC", 'C', 78, "Description"},
         {"DBASE_DRIV", 'C', 50, "RDD"},
         {"DBASE_PATH", 'C', 78, "Path"},
     },
     {}},
    {"ddMenus", "ddMenus", "Data Dictionary Menus", "DDMENUS1",
     {
         {"MENU_NAME", 'C', 10, "Name"},
         {"MENU_TITLE", 'C', 78, "Title"},
         {"MENU_CHOIC", 'N', 2, "Initial Choice"},
         {"MENU_PRESE", 'N', 1, "Preserve Menu ?"},
         {"MENU_KILLM", 'N', 1, "Kill Menu ?"},
     },
     {{"DDMENUS1", "menu_name"}}},
    {"ddMItems", "ddMItems", "Data Dictionary Menu Items", "DDMITEM1",
     {
         {"MENU_NAME", 'C', 10, "Name"},
         {"MITEM_ORDE", 'N', 2, "Order"},
         {"MITEM_PROM", 'C', 78, "Prompt"},
         {"MITEM_MESS", 'C', 78, "Message"},
         {"MITEM_SELE", 'N', 1, "Selectable ?"},
         {"MITEM_BLOC", 'C', 78, "Action Block"},
         {"MITEM_PBLO", 'C', 78, "Prompt Block"},
         {"MITEM_MODU", 'C', 10, "Module name"},
     },
     {{"DDMITEM1", "menu_name+str(mitem_orde,2)"}}},
    };
    // clang-format on
    return schema;
}

// Kept apart from gdcpSchema so that build leaves it out and GDCPHELPTABLE alone brings it in. Its
// key joins the two name fields inside one upper(): PROC_NAME is padded to its 10 characters, so
// "CUSTEDIT" with "CUSTNO" gives "CUSTEDIT  CUSTNO", and topics sort by procedure first and by
// variable within it.
const GdcpTableDef& gdcpHelpDef() {
    // clang-format off
    static const GdcpTableDef help = {"help", "ddhelp", "Help", "HELP1",
     {
         {"PROC_NAME", 'C', 10, "Procedure "},
         {"PROC_VAR", 'C', 10, "Variable"},
         {"TITLE_TXT", 'C', 80, "Title"},
         {"HLP_TXT", 'M', 10, "Help Text"},
         {"POINT_PROC", 'C', 10, "Point proc"},
         {"POINT_VAR", 'C', 10, "Point var"},
     },
     {{"HELP1", "upper(Proc_name+Proc_Var)"}}};
    // clang-format on
    return help;
}

// The order names must be tags found in gdcpSchema, and a key has to match the front of the order
// it is used with. That is why DDTABLES is tied to DDRELATS twice: "DDRELAT1" begins with the
// parent alias and "DDRELAT2" with the child alias, so a table is found on either side of a
// relation. The str(..., 2) parts pad numbers as the orders do, 3 becoming " 3".
const std::vector<GdcpRelationDef>& gdcpRelations() {
    // clang-format off
    static const std::vector<GdcpRelationDef> relations = {
        {"DDTABLES", "DDINDEXS", "ddtables:table_alia", "table_alia", "DDTABLE1", "DDINDEX1"},
        {"DDTABLES", "DDFIELDS", "ddtables:table_alia", "table_alia", "DDTABLE1", "DDFIELD1"},
        {"DDTABLES", "DDVIEWS", "ddtables:table_alia", "table_alia", "DDTABLE1", "DDVIEWS1"},
        {"DDTABLES", "DDFORMS", "ddtables:table_alia", "table_alia", "DDTABLE1", "DDFORMS1"},
        {"DDTABLES", "DDRELATS", "ddtables:table_alia", "parent", "DDTABLE1", "DDRELAT1"},
        {"DDTABLES", "DDRELATS", "ddtables:table_alia", "child", "DDTABLE1", "DDRELAT2"},
        {"DDVIEWS", "DDVCOLS", "table_alia+str(view_no, 2)", "table_alia+str(view_no, 2)", "DDVIEWS1", "DDVCOLS1"},
        {"DDFORMS", "DDFGETS", "table_alia+str(form_no, 2)", "table_alia+str(form_no, 2)", "DDFORMS1", "DDFGETS1"},
        {"DDFIELDS", "DDFGETS", "table_alia+field_name", "table_alia+field_name", "DDFIELD2", "DDFGETS2"},
        {"DDFIELDS", "DDVCOLS", "table_alia+field_name", "table_alia+field_name", "DDFIELD2", "DDVCOLS2"},
        {"DDMENUS", "DDMITEMS", "menu_name", "menu_name", "DDMENUS1", "DDMITEM1"},
    };
    // clang-format on
    return relations;
}

std::string gdcpKeyFields(const std::string& keyText) {
    // The first colon decides. In "ddtables:table_alia" it stands at index 8, so the text from
    // index 9 on is returned. A key without a colon, such as "menu_name", comes back whole, and
    // one that ends in its colon gives an empty text.
    const std::size_t colon = keyText.find(':');
    return colon == std::string::npos ? keyText : keyText.substr(colon + 1);
}

namespace {

// The module-wide slot of S_DDDATABASE.
std::shared_ptr<S_DATABASE> slot;

// The structure rows of a table row.
Structure structureOf(const GdcpTableDef& table) {
    Structure rows;
    rows.reserve(table.fields.size());
    // The one-letter type becomes a string of length one, and the decimals are a fixed 0 because
    // GddFieldDef rows carry none. TABLE_ALIA thus becomes {"TABLE_ALIA", "C", 10, 0, "Alias"}.
    // The rows keep the order of the definition, which is the field order passed on to the table
    // specification.
    for (const GddFieldDef& field : table.fields)
        rows.push_back(FieldRow{field.name, std::string(1, field.type), field.length, 0, field.caption});
    return rows;
}

// Display name, default order and orders of a specification already made.
void describe(S_TABLESPEC& spec, const GdcpTableDef& table) {
    spec.NAME = table.name;
    // Looks at the first character, so orddefault must be a real string and never a null pointer.
    // The "" of ddDBase gives an empty Usual, meaning no default order, instead of an order with
    // an empty name.
    spec.ORDDEFAULT = *table.orddefault ? kx::Usual(table.orddefault) : kx::Usual();
    // Orders are added in the sequence of the definition, so DDFIELD1 goes in ahead of DDFIELD2
    // and DDFIELD3. An empty list adds nothing.
    for (const GdcpOrderDef& order : table.orders) {
        // The key goes in twice, compiled by S_C2BLOCK and as plain text, and both must come from
        // the same string or the index would be built on one key and described by another. The tag
        // also goes in twice, because it names the index file as well.
        spec.INDEXADD(spec.INDEXSPEC(kx::Usual(order.tag), S_C2BLOCK(order.key), kx::Usual(order.key), false, 0, false,
                                     kx::Usual(order.tag), nullptr, kx::Usual("")));
    }
}

// The creation initialiser as a compiled expression; S_DBASEINIT is made
// known to the expression compiler the first time it is needed.
kx::Usual dbaseInitBlock() {
    // A local static is initialised once however often this function is called, so the
    // registration is not repeated when further descriptions are built. It stands before the
    // S_C2BLOCK call, whose text names the function.
    static const bool registered = [] {
        kx::macro::registerFunction("S_DBASEINIT", [](std::span<const kx::Usual> args) {
            // The cast gives null for an object of another type, so a call without arguments, with
            // a plain value or with a foreign object does nothing and still answers an empty
            // Usual.
            if (!args.empty() && args[0].isObject())
                if (auto* table = dynamic_cast<S_TABLESPEC*>(args[0].object().get())) S_DBASEINIT(*table);
            return kx::Usual();
        });
        return true;
    }();
    (void)registered;
    // The table arrives as the block's argument and is not captured, so the block holds no pointer
    // to a particular specification.
    return kx::Usual(S_C2BLOCK("{|oTable| S_DBASEINIT(oTable)}"));
}

// Leaves the slot alone; the caller decides where the result goes. The steps depend on each other:
// the driver is set before the tables, which read it back through DRIVER(), and the relations
// follow the tables they name.
std::shared_ptr<S_DATABASE> build(const std::string& driver) {
    auto database = std::make_shared<S_DATABASE>();
    database->NAME = "DataDictionaryDataBase";
    database->DRIVER(kx::Usual(driver));
    for (const GdcpTableDef& table : gdcpSchema()) {
        // The database is handed over as a plain pointer, so this argument gives the specification
        // no share in its ownership. An alias differs from its file name in letter case for some
        // tables, as with "ddviews" for ddViews.
        const TableSpecPtr spec =
            database->TABLESPEC(kx::Usual(table.file), kx::Usual(table.alias), kx::Usual(database->DRIVER()),
                                database.get(), structureOf(table));
        describe(*spec, table);
        // The empty order list is the test, not the table's name. In gdcpSchema it is true for
        // ddDBase alone; another table defined without orders would also receive this initialiser,
        // which writes fields named DBASE_NAME and DBASE_DESC.
        if (table.orders.empty()) {
            // The database table: no index, and its creation initialiser.
            spec->AUTODEFINEINDEXES = 0;
            spec->CREATEINIT = dbaseInitBlock();
        }
    }
    // The rows are added in the order of gdcpRelations, after all the tables exist.
    for (const GdcpRelationDef& r : gdcpRelations()) {
        // The key texts are stored as written, prefix included, while the blocks are compiled from
        // the part behind the colon. For the first row the parent text stays "ddtables:table_alia"
        // and both blocks are compiled from "table_alia".
        database->ADDRELATION(std::make_shared<S_RELATION>(r.parent, r.child, r.parentKey, r.childKey, r.parentOrd,
                                                           r.childOrd, "C", S_C2BLOCK(gdcpKeyFields(r.parentKey)),
                                                           S_C2BLOCK(gdcpKeyFields(r.childKey)), 1, 0));
    }
    // Runs once, after the last ADDRELATION, when the whole list and all the tables are in place.
    database->INITRELATIONS();
    return database;
}

}  // namespace

std::shared_ptr<S_DATABASE> S_DDDATABASE(std::shared_ptr<S_DATABASE> oDB, const std::optional<std::string>& driver) {
    // A driver forces a new description even when the slot is filled. An empty slot with a
    // database passed and no driver builds nothing, so that call answers null and merely stores
    // the database.
    if ((!slot && !oDB) || driver) slot = build(driver.value_or("DBFNTX"));
    // Copied before the next line replaces the slot; otherwise the caller would get back the
    // database just passed in. The copy also keeps the previous description alive once the slot
    // has let go of it.
    std::shared_ptr<S_DATABASE> result = slot;
    // A null argument leaves the slot as it is, so a plain S_DDDATABASE() only reads it. With both
    // a driver and a database, the new description is answered and the passed one is kept.
    if (oDB) slot = std::move(oDB);
    return result;
}

void GDCPHELPTABLE(S_DATABASE& oDB) {
    const GdcpTableDef& table = gdcpHelpDef();
    // The new specification joins the database through the &oDB argument; nothing else here adds
    // it. It starts with the database's driver, which the last statement of this function
    // replaces.
    const TableSpecPtr spec = S_TABLESPEC::create(kx::Usual(table.file), kx::Usual(table.alias),
                                                  kx::Usual(oDB.DRIVER()), &oDB, structureOf(table));
    describe(*spec, table);
    // Marks the table as one that may be absent. Code that walks TABLES can tell it from the
    // required tables by this value.
    spec->OPENMODE = openmode::optional;
    // Its order is an NTX file whatever the dictionary's driver, and only
    // the NTX driver opens one. The memo file of a compound-index
    // dictionary's help table is still found: the table's header names it.
    spec->DRIVER = "DBFNTX";
}

void S_DBASEINIT(S_TABLESPEC& oTable) {
    const DbServerPtr server = oTable.USE();
    // When the table can't be opened the function leaves quietly, and there is nothing to close
    // yet.
    if (!server || !server->USED()) return;
    // The fields are filled only after a successful append, since fieldPut writes to the current
    // record, which is then the new one. A refused append skips the writes but still reaches the
    // close below.
    if (server->ADDREC()) {
        server->server().fieldPut("DBASE_NAME", kx::Usual("DEMO"));
        server->server().fieldPut("DBASE_DESC", kx::Usual("Application Specific Database"));
    }
    server->server().close();
}

}  // namespace korvex
