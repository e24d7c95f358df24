// WRITEALLDWINS, WRITEONEDWIN and the lookups of a column's heading.
#include "generator/gen_dwin.h"

#include "frame/services/delim.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "frame/services/yield.h"
#include "generator/gen_common.h"
#include "generator/gen_form.h"
#include "platform/value/clipper.h"

#include <cstdint>
#include <vector>

namespace korvex {
namespace {

const std::string TAB = "\t";

// Puts a server's order and record back however the lookup ends.
class KEEPPLACE {
public:
    explicit KEEPPLACE(S_DBSERVER& server) : server_(server), order_(server.server().indexOrd()), record_(server.server().recNo()) {}
    ~KEEPPLACE() {
        server_.SETORDER(kx::Usual(order_));
        server_.server().goTo(record_);
    }
    KEEPPLACE(const KEEPPLACE&) = delete;
    KEEPPLACE& operator=(const KEEPPLACE&) = delete;

private:
    S_DBSERVER& server_;
    int order_;
    long record_;
};

// DATAFIELDFIELDNAMEMATCH: whether the data field the server stands on
// bears the name, its own or else its field specification's.
bool DATAFIELDFIELDNAMEMATCH(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& fieldName) {
    std::string name = GDTRIM(fields, "DAFLD_NAME");
    if (name.empty()) {
        const KEEPPLACE keep(fieldSpecs);
        fieldSpecs.SETORDER(kx::Usual("DDFSPEC1"));
        fieldSpecs.server().seek(fields.server().fieldGet("FIELD_ID"));
        name = GDTRIM(fieldSpecs, "FIELD_NAME");
    }
    return name == kx::RTrim(fieldName);
}

// One DDBCOLS row with the values the line templates use.
struct DWINCOLUMN {
    std::string COL;      // DWINCOLNAME
    std::string HEAD;     // COLUMNHEADING
    std::string HEADING;  // BC_HEADING, trimmed
    double WIDTH = 0;     // BC_WIDTH
};

// COLUMNHEADING: the column's own heading, else its data field's caption,
// else that field's description.
std::string COLUMNHEADING(S_DBSERVER& columns, S_DBSERVER& fields, S_DBSERVER& fieldSpecs,
                          const std::string& tableId) {
    const std::string heading = GDTEXT(columns, "BC_HEADING");
    if (!kx::RTrim(heading).empty()) return kx::RTrim(heading);
    const std::string id = TABLEFIELD2DATAFIELDID(fields, fieldSpecs, tableId, GDTEXT(columns, "FIELD_NAME"));
    std::string head = DATAFIELDID2INFO(fields, fieldSpecs, id, "CAPT");
    if (kx::RTrim(head).empty()) head = DATAFIELDID2INFO(fields, fieldSpecs, id, "DESC");
    return kx::RTrim(head);
}

// The browse's columns in DDBCOLS2 order (BC_ORDER).
std::vector<DWINCOLUMN> READCOLUMNS(S_DBSERVER& columns, S_DBSERVER& fields, S_DBSERVER& fieldSpecs,
                                    const std::string& browseId, const std::string& tableId) {
    std::vector<DWINCOLUMN> list;
    columns.server().seek(kx::Usual(browseId));
    while (!columns.server().eof() && GDTEXT(columns, "BR_ID") == browseId) {
        DWINCOLUMN c;
        c.COL = DWINCOLNAME(GDTEXT(columns, "FIELD_NAME"));
        c.HEAD = COLUMNHEADING(columns, fields, fieldSpecs, tableId);
        c.HEADING = GDTRIM(columns, "BC_HEADING");
        c.WIDTH = GDNUM(columns, "BC_WIDTH");
        list.push_back(c);
        columns.server().skip();
    }
    return list;
}

}  // namespace

int& DWINCONTROLIDCOUNTER() {
    static int counter = 2000;
    return counter;
}

std::string DWINNAME(const std::string& browseName) { return kx::StrTran(browseName, " ", "") + "_DWIN"; }

std::string DWINCOLNAME(const std::string& fieldName) { return kx::StrTran(kx::AllTrim(fieldName), " ", "_"); }

std::string TABLEFIELD2DATAFIELDID(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& tableId,
                                   const std::string& fieldName) {
    const KEEPPLACE keep(fields);
    fields.SETORDER(kx::Usual("DDFIELD2"));
    if (!fields.server().seek(kx::Usual(tableId))) return "";
    for (; !fields.server().eof() && GDTEXT(fields, "TB_ID") == tableId; fields.server().skip())
        if (DATAFIELDFIELDNAMEMATCH(fields, fieldSpecs, fieldName)) return GDTEXT(fields, "DAFLD_ID");
    return "";
}

std::string DATAFIELDID2INFO(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& dataFieldId,
                             const std::string& suffix) {
    // An empty id would be found at the first record by any seek.
    if (kx::RTrim(dataFieldId).empty()) return "";
    const KEEPPLACE keepFields(fields);
    const KEEPPLACE keepSpecs(fieldSpecs);
    fields.SETORDER(kx::Usual("DDFIELD1"));
    if (!fields.server().seek(kx::Usual(dataFieldId))) return "";
    std::string value = GDTEXT(fields, "DAFLD_" + suffix);
    if (kx::RTrim(value).empty()) {
        fieldSpecs.SETORDER(kx::Usual("DDFSPEC1"));
        fieldSpecs.server().seek(fields.server().fieldGet("FIELD_ID"));
        value = GDTEXT(fieldSpecs, "FIELD_" + suffix);
    }
    return value;
}

void WRITEALLDWINS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& browses, S_DBSERVER& columns,
                   S_DBSERVER& tables, S_DBSERVER& fields, S_DBSERVER& fieldSpecs) {
    int moduleNumber = 1;
    PROGRESS2("Writing data windows...");
    columns.SETORDER(kx::Usual("DDBCOLS2"));
    for (browses.server().goTop(); !browses.server().eof(); browses.server().skip()) {
        YIELD(reinterpret_cast<std::intptr_t>(&owner));
        PROGRESS2("Writing data window " + GDTRIM(browses, "BR_NAME") + "...");
        WRITEONEDWIN(output, browses, columns, tables, moduleNumber++, fields, fieldSpecs);
    }
}

void WRITEONEDWIN(const std::string& output, S_DBSERVER& browses, S_DBSERVER& columns, S_DBSERVER& tables,
                  int moduleNumber, S_DBSERVER& fields, S_DBSERVER& fieldSpecs) {
    const std::string W = DWINNAME(GDTEXT(browses, "BR_NAME"));
    const std::string tableId = GDTEXT(browses, "TB_ID");
    const std::string T = TABLEID2INFO(tables, tableId);
    const std::string fileName = output + "DWIN" + ASTEXT(moduleNumber, 5) + ".PRG";
    const GENFILE out(fileName);
    INFOREPORT(W + " data window has been written to " + fileName);
    MODLISTADD(fileName, W + " DataWindow");
    if (T.empty()) REPORTMISSINGTABLE(W + " data window", tableId);

    const std::vector<DWINCOLUMN> list = READCOLUMNS(columns, fields, fieldSpecs, GDTEXT(browses, "BR_ID"), tableId);

    // Identifiers: the edit controls, then the prompts.
    int& counter = DWINCONTROLIDCOUNTER();
    for (const DWINCOLUMN& c : list) out.line("STATIC DEFINE " + W + "_" + c.COL + " := " + ASTEXT(counter++, 5));
    for (const DWINCOLUMN& c : list) out.line("STATIC DEFINE " + W + "_SC_" + c.COL + " := " + ASTEXT(counter++, 5));

    // The resource script: every column at the same place; the browse view
    // shows them.
    out.line("RESOURCE " + W + " DIALOG  4, 4, 350, 200");
    out.line("STYLE" + TAB + "WS_CHILD");
    out.line("FONT" + TAB + "8, \"MS Sans Serif\"");
    out.line("BEGIN");
    for (const DWINCOLUMN& c : list) {
        out.line(TAB + "CONTROL" + TAB + DELIM(c.HEAD) + ", " + W + "_" + c.COL +
                 ", \"Edit\", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_CHILD | WS_BORDER, 60, 12, 42, 15");
        out.line(TAB + "CONTROL" + TAB + DELIM(c.HEAD) + ", " + W + "_SC_" + c.COL +
                 ", \"Static\", SS_LEFT | WS_CHILD, 11, 15, 41, 15");
    }
    out.line("END");

    out.line("CLASS " + W + " INHERIT DATAWINDOW");
    for (const DWINCOLUMN& c : list) out.line(TAB + "INSTANCE oDB" + c.COL);
    for (const DWINCOLUMN& c : list) {
        out.line(TAB + "PROTECT oDC" + c.COL + " AS SINGLELINEEDIT");
        out.line(TAB + "PROTECT oDCSC_" + c.COL + " AS FIXEDTEXT");
    }
    for (const DWINCOLUMN& c : list) out.line(TAB + "INSTANCE " + c.COL);

    out.line("METHOD INIT(oWindow,iCtlID,oServer) CLASS " + W);
    out.line("super:init(oWindow,ResourceID{" + DELIM(W) + "},iCtlID)");
    for (const DWINCOLUMN& c : list) {
        out.line("oDC" + c.COL + " := SingleLineEdit{self,ResourceID{" + W + "_" + c.COL + "}}");
        out.line("oDC" + c.COL + ":FieldSpec := " + T + "_" + c.COL + "{}");
        out.line("oDC" + c.COL + ":HyperLabel := HyperLabel{#" + c.COL + "," + DELIM(c.HEAD) + ",," +
                 DELIM(T + "_" + c.COL) + "}");
        out.line("");
        out.line("oDCSC_" + c.COL + " := FixedText{self,ResourceID{" + W + "_SC_" + c.COL + "}}");
        out.line("oDCSC_" + c.COL + ":HyperLabel := HyperLabel{#SC_" + c.COL + "," + DELIM(c.HEAD) + ",,}");
        out.line("");
    }
    out.line("if (oServer = NIL)");
    out.line("self:Use(" + T + "{})");
    out.line("else");
    out.line("self:Use(oServer)");
    out.line("endif");

    std::string title = GDTEXT(browses, "BR_TITLE");
    if (kx::RTrim(title).empty()) title = GDTEXT(browses, "BR_NAME");
    title = kx::RTrim(title);
    out.line("self:Caption := " + DELIM(title));
    out.line("self:HyperLabel := HyperLabel{#" + W + "," + DELIM(title) + ",,}");
    out.line("self:Browser := DataBrowser{self}");
    out.line("");
    for (const DWINCOLUMN& c : list) {
        out.line("oDB" + c.COL + " := DataColumn{" + T + "_" + c.COL + "{}}");
        if (c.WIDTH > 0) out.line("oDB" + c.COL + ":Width := " + ASTEXT(c.WIDTH, 3));
        out.line("oDB" + c.COL + ":HyperLabel := oDC" + c.COL + ":HyperLabel");
        if (!c.HEADING.empty()) out.line("oDB" + c.COL + ":Caption := " + DELIM(c.HEADING));
        out.line("self:Browser:AddColumn(oDB" + c.COL + ")");
        out.line("");
    }
    out.line("self:ViewAs(#BrowseView)");
    out.line("return self");

    for (const DWINCOLUMN& c : list) {
        out.line("ACCESS " + c.COL + "() CLASS " + W);
        out.line("RETURN self:FieldGet(#" + c.COL + ")");
        out.line("ASSIGN " + c.COL + "(uValue) CLASS " + W);
        out.line("self:FieldPut(#" + c.COL + ",uValue)");
        out.line("RETURN " + c.COL + " := uValue");
    }
    out.CLOSE();
}

}  // namespace korvex
