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

// Turns each browse record into a source module of identifiers, a dialog resource and a window
// class. WRITEALLDWINS sets the column order once and steps through the browses; WRITEONEDWIN
// reads the columns of one browse into a list and then goes over that list again for each section,
// so the names in all sections agree. Headings missing from the columns are looked up in the data
// fields and field specifications. Those lookups change order and record on shared servers, so
// each works under a KeepPlace that puts them back.
const std::string kTab = "\t";

// Puts a server's order and record back however the lookup ends.
class KeepPlace {
public:
    explicit KeepPlace(S_DBSERVER& server)
        : server_(server), order_(server.server().indexOrd()), record_(server.server().recNo()) {}
    ~KeepPlace() {
        // The order goes back first and the record last, so the server ends on the saved record
        // whatever the change of order does to its position.
        server_.SETORDER(kx::Usual(order_));
        server_.server().goTo(record_);
    }
    // A copy would move the server back a second time when it is destroyed, perhaps in the middle
    // of a later lookup.
    KeepPlace(const KeepPlace&) = delete;
    KeepPlace& operator=(const KeepPlace&) = delete;

private:
    S_DBSERVER& server_;
    int order_;
    long record_;
};

// DATAFIELDFIELDNAMEMATCH: whether the data field the server stands on
// bears the name, its own or else its field specification's.
bool DATAFIELDFIELDNAMEMATCH(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& fieldName) {
    std::string name = gdTrim(fields, "DAFLD_NAME");
    if (name.empty()) {
        // The guard lives only inside this block: the name is read while the server stands on the
        // specification found, and the old place is back before the comparison.
        const KeepPlace keep(fieldSpecs);
        fieldSpecs.SETORDER(kx::Usual("DDFSPEC1"));
        fieldSpecs.server().seek(fields.server().fieldGet("FIELD_ID"));
        name = gdTrim(fieldSpecs, "FIELD_NAME");
    }
    // Only trailing blanks are dropped and the comparison is exact, so upper and lower case must
    // agree.
    return name == kx::RTrim(fieldName);
}

// One DDBCOLS row with the values the line templates use.
struct DwinColumn {
    std::string col;      // DWINCOLNAME
    std::string head;     // COLUMNHEADING
    std::string heading;  // BC_HEADING, trimmed
    double width = 0;     // BC_WIDTH
};

// COLUMNHEADING: the column's own heading, else its data field's caption,
// else that field's description.
std::string COLUMNHEADING(S_DBSERVER& columns, S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& tableId) {
    const std::string heading = gdText(columns, "BC_HEADING");
    if (!kx::RTrim(heading).empty()) return kx::RTrim(heading);
    // With no heading of its own, a column tries four values in turn: DAFLD_CAPT, FIELD_CAPT,
    // DAFLD_DESC, FIELD_DESC. When no data field matches, the id is empty, both lookups give ""
    // and the heading stays empty.
    const std::string id = TABLEFIELD2DATAFIELDID(fields, fieldSpecs, tableId, gdText(columns, "FIELD_NAME"));
    std::string head = DATAFIELDID2INFO(fields, fieldSpecs, id, "CAPT");
    if (kx::RTrim(head).empty()) head = DATAFIELDID2INFO(fields, fieldSpecs, id, "DESC");
    return kx::RTrim(head);
}

// The browse's columns in DDBCOLS2 order (BC_ORDER).
std::vector<DwinColumn> readColumns(S_DBSERVER& columns, S_DBSERVER& fields, S_DBSERVER& fieldSpecs,
                                    const std::string& browseId, const std::string& tableId) {
    std::vector<DwinColumn> list;
    // The seek needs the order DDBCOLS2 to be set already, as WRITEALLDWINS does; a caller of
    // WRITEONEDWIN alone must set it first. The loop tests BR_ID itself, so a browse without
    // columns gives an empty list.
    columns.server().seek(kx::Usual(browseId));
    while (!columns.server().eof() && gdText(columns, "BR_ID") == browseId) {
        DwinColumn c;
        c.col = DWINCOLNAME(gdText(columns, "FIELD_NAME"));
        c.head = COLUMNHEADING(columns, fields, fieldSpecs, tableId);
        // Kept apart from head, which may come from a lookup: heading is filled only when the
        // column has its own, and that decides whether a Caption line is written.
        c.heading = gdTrim(columns, "BC_HEADING");
        c.width = gdNum(columns, "BC_WIDTH");
        list.push_back(c);
        columns.server().skip();
    }
    return list;
}

}  // namespace

// Returned by reference so that the caller's increments last: identifiers go on from one module to
// the next instead of starting again.
int& dwinControlIdCounter() {
    static int counter = 2000;
    return counter;
}

// Every blank goes, trailing padding included: "Order Lines  " gives OrderLines_DWIN.
std::string DWINNAME(const std::string& browseName) { return kx::StrTran(browseName, " ", "") + "_DWIN"; }

// Trimming has to come first, or the padding of the field would turn into underscores: " UNIT
// PRICE  " gives UNIT_PRICE.
std::string DWINCOLNAME(const std::string& fieldName) { return kx::StrTran(kx::AllTrim(fieldName), " ", "_"); }

std::string TABLEFIELD2DATAFIELDID(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& tableId,
                                   const std::string& fieldName) {
    const KeepPlace keep(fields);
    fields.SETORDER(kx::Usual("DDFIELD2"));
    if (!fields.server().seek(kx::Usual(tableId))) return "";
    // Several data fields can share a table id, so the run of equal TB_ID values is searched for
    // the first match. The name test moves only the field specifications, which leaves this loop's
    // position alone. The id returned is read before the guard's destructor moves the server back.
    for (; !fields.server().eof() && gdText(fields, "TB_ID") == tableId; fields.server().skip())
        if (DATAFIELDFIELDNAMEMATCH(fields, fieldSpecs, fieldName)) return gdText(fields, "DAFLD_ID");
    return "";
}

std::string DATAFIELDID2INFO(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& dataFieldId,
                             const std::string& suffix) {
    // An empty id would be found at the first record by any seek.
    if (kx::RTrim(dataFieldId).empty()) return "";
    // Both guards are made before either order changes, so each way out below restores both
    // tables.
    const KeepPlace keepFields(fields);
    const KeepPlace keepSpecs(fieldSpecs);
    fields.SETORDER(kx::Usual("DDFIELD1"));
    if (!fields.server().seek(kx::Usual(dataFieldId))) return "";
    // The suffix picks the field in both tables: "CAPT" reads DAFLD_CAPT and, if that is blank,
    // FIELD_CAPT. The value keeps its trailing blanks, so callers trim it.
    std::string value = gdText(fields, "DAFLD_" + suffix);
    if (kx::RTrim(value).empty()) {
        fieldSpecs.SETORDER(kx::Usual("DDFSPEC1"));
        fieldSpecs.server().seek(fields.server().fieldGet("FIELD_ID"));
        value = gdText(fieldSpecs, "FIELD_" + suffix);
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
        PROGRESS2("Writing data window " + gdTrim(browses, "BR_NAME") + "...");
        // The number follows the position in the browse table, not a key: the third browse becomes
        // DWIN3.PRG. The next skip relies on WRITEONEDWIN only reading the browse server and never
        // moving it.
        WRITEONEDWIN(output, browses, columns, tables, moduleNumber++, fields, fieldSpecs);
    }
}

void WRITEONEDWIN(const std::string& output, S_DBSERVER& browses, S_DBSERVER& columns, S_DBSERVER& tables,
                  int moduleNumber, S_DBSERVER& fields, S_DBSERVER& fieldSpecs) {
    const std::string W = DWINNAME(gdText(browses, "BR_NAME"));
    const std::string tableId = gdText(browses, "TB_ID");
    const std::string T = TABLEID2INFO(tables, tableId);
    const std::string fileName = output + "DWIN" + asText(moduleNumber, 5) + ".PRG";
    // The file is created before the report and the module list hear of it, so a creation that
    // stops the run leaves no entry for a module that does not exist.
    const GenFile out(fileName);
    INFOREPORT(W + " data window has been written to " + fileName);
    MODLISTADD(fileName, W + " DataWindow");
    if (T.empty()) reportMissingTable(W + " data window", tableId);

    const std::vector<DwinColumn> list = readColumns(columns, fields, fieldSpecs, gdText(browses, "BR_ID"), tableId);

    // Identifiers: the edit controls, then the prompts.
    int& counter = dwinControlIdCounter();
    // Two full passes keep the groups apart: with the counter at 2000 and three columns, the edit
    // controls get 2000 to 2002 and the prompts 2003 to 2005; the next browse starts at 2006.
    for (const DwinColumn& c : list) out.line("STATIC DEFINE " + W + "_" + c.col + " := " + asText(counter++, 5));
    for (const DwinColumn& c : list) out.line("STATIC DEFINE " + W + "_SC_" + c.col + " := " + asText(counter++, 5));

    // The resource script: every column at the same place; the browse view
    // shows them.
    out.line("RESOURCE " + W + " DIALOG  4, 4, 350, 200");
    out.line("STYLE" + kTab + "WS_CHILD");
    out.line("FONT" + kTab + "8, \"MS Sans Serif\"");
    out.line("BEGIN");
    for (const DwinColumn& c : list) {
        out.line(kTab + "CONTROL" + kTab + DELIM(c.head) + ", " + W + "_" + c.col +
                 ", \"Edit\", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_CHILD | WS_BORDER, 60, 12, 42, 15");
        out.line(kTab + "CONTROL" + kTab + DELIM(c.head) + ", " + W + "_SC_" + c.col +
                 ", \"Static\", SS_LEFT | WS_CHILD, 11, 15, 41, 15");
    }
    out.line("END");

    out.line("CLASS " + W + " INHERIT DATAWINDOW");
    for (const DwinColumn& c : list) out.line(kTab + "INSTANCE oDB" + c.col);
    for (const DwinColumn& c : list) {
        out.line(kTab + "PROTECT oDC" + c.col + " AS SINGLELINEEDIT");
        out.line(kTab + "PROTECT oDCSC_" + c.col + " AS FIXEDTEXT");
    }
    for (const DwinColumn& c : list) out.line(kTab + "INSTANCE " + c.col);

    out.line("METHOD INIT(oWindow,iCtlID,oServer) CLASS " + W);
    out.line("super:init(oWindow,ResourceID{" + DELIM(W) + "},iCtlID)");
    for (const DwinColumn& c : list) {
        out.line("oDC" + c.col + " := SingleLineEdit{self,ResourceID{" + W + "_" + c.col + "}}");
        // The specification's class name is built from table class and column: Customer and
        // CUST_NAME give Customer_CUST_NAME. The table module must define a class of exactly that
        // name.
        out.line("oDC" + c.col + ":FieldSpec := " + T + "_" + c.col + "{}");
        out.line("oDC" + c.col + ":HyperLabel := HyperLabel{#" + c.col + "," + DELIM(c.head) + ",," +
                 DELIM(T + "_" + c.col) + "}");
        out.line("");
        out.line("oDCSC_" + c.col + " := FixedText{self,ResourceID{" + W + "_SC_" + c.col + "}}");
        out.line("oDCSC_" + c.col + ":HyperLabel := HyperLabel{#SC_" + c.col + "," + DELIM(c.head) + ",,}");
        out.line("");
    }
    // The generated window takes a server from its caller if given one and otherwise creates the
    // table's own server class.
    out.line("if (oServer = NIL)");
    out.line("self:Use(" + T + "{})");
    out.line("else");
    out.line("self:Use(oServer)");
    out.line("endif");

    std::string title = gdText(browses, "BR_TITLE");
    if (kx::RTrim(title).empty()) title = gdText(browses, "BR_NAME");
    title = kx::RTrim(title);
    out.line("self:Caption := " + DELIM(title));
    out.line("self:HyperLabel := HyperLabel{#" + W + "," + DELIM(title) + ",,}");
    out.line("self:Browser := DataBrowser{self}");
    out.line("");
    for (const DwinColumn& c : list) {
        out.line("oDB" + c.col + " := DataColumn{" + T + "_" + c.col + "{}}");
        // A width of 0, which gdNum also gives for a field without a number, writes no Width line.
        if (c.width > 0) out.line("oDB" + c.col + ":Width := " + asText(c.width, 3));
        // The data column borrows the edit control's hyperlabel, so the generated INIT must have
        // created the controls, in the loop further up, before it reaches this line.
        out.line("oDB" + c.col + ":HyperLabel := oDC" + c.col + ":HyperLabel");
        // Without this line the column has just the hyperlabel's text, which already holds the
        // heading found by lookup.
        if (!c.heading.empty()) out.line("oDB" + c.col + ":Caption := " + DELIM(c.heading));
        out.line("self:Browser:AddColumn(oDB" + c.col + ")");
        out.line("");
    }
    out.line("self:ViewAs(#BrowseView)");
    out.line("return self");

    for (const DwinColumn& c : list) {
        out.line("ACCESS " + c.col + "() CLASS " + W);
        out.line("RETURN self:FieldGet(#" + c.col + ")");
        out.line("ASSIGN " + c.col + "(uValue) CLASS " + W);
        out.line("self:FieldPut(#" + c.col + ",uValue)");
        out.line("RETURN " + c.col + " := uValue");
    }
    out.CLOSE();
}

}  // namespace korvex
