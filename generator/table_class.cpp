// DDCONVERTONE, GETTABLEINFO and the line templates of a table module.
#include "generator/table_class.h"

#include "dbclass/s_filespec.h"
#include "frame/services/delim.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "generator/gdd_walk.h"
#include "generator/gen_common.h"
#include "generator/reserved_words.h"
#include "platform/value/clipper.h"

#include <vector>

namespace korvex {
namespace {

// Turns one dictionary table into the source text of its server class, written line by line in the
// order the generated module needs. DDCONVERTONE reads the table's row, creates the file and then
// makes separate passes over the fields, indexes and relations, each with its own seek. The passes
// work through the servers' shared record pointers: READFIELD leaves fieldSpecs on the
// specification of the field being visited, and the callbacks read more columns from there.
// GETTABLEINFO looks up other tables on the server that also holds the current row, so it has to
// restore that row.
const std::string dq = "\"";

// A number formatted with its own width, leading blanks cut off.
std::string noBlanks(const kx::Usual& value) {
    return value.isNumber() ? kx::LTrim(kx::Str(value.number())) : std::string();
}

std::string logicText(bool value) { return value ? ".T." : ".F."; }

// The values of one DDFIELDS record, with DDFSPECS sought by its FIELD_ID.
struct FieldValues {
    std::string name;         // as stored, trimmed
    std::string N;            // upper case
    std::string n;            // lower case
    std::string description;  // description, or N
    std::string A;            // the new name, upper case
};

FieldValues readField(S_DBSERVER& fields, S_DBSERVER& fieldSpecs) {
    fieldSpecs.server().seek(fields.server().fieldGet("FIELD_ID"));
    FieldValues v;
    v.name = gdTrim(fields, "DAFLD_NAME");
    if (v.name.empty()) v.name = gdTrim(fieldSpecs, "FIELD_NAME");
    v.N = kx::Upper(v.name);
    v.n = kx::Lower(v.name);
    v.description = gdTrim(fieldSpecs, "FIELD_DESC");
    if (v.description.empty()) v.description = v.N;
    std::string alias = gdText(fields, "DAFLD_NALS");
    if (kx::RTrim(alias).empty()) alias = gdText(fieldSpecs, "FIELD_NALS");
    v.A = kx::RTrim(kx::Upper(alias));
    return v;
}

// Calls each(field values) for every DDFIELDS record of the table, from
// the first, in DDFIELD2 order. False when the table has none.
template <class Each>
bool eachField(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& tableId, Each each) {
    if (!fields.server().seek(kx::Usual(tableId))) return false;
    GddWalk walk(fields);
    while (!fields.server().eof() && gdText(fields, "TB_ID") == tableId) {
        each(readField(fields, fieldSpecs));
        if (!walk.next()) break;
    }
    return true;
}

void writeIndexes(const GenFile& out, S_DBSERVER& indexes, const std::string& tableId) {
    const bool found = indexes.server().seek(kx::Usual(tableId));
    out.line(found ? "// Add index specifications" : "// No indexes to specify");
    if (!found) return;
    GddWalk walk(indexes);
    while (!indexes.server().eof() && gdText(indexes, "TB_ID") == tableId) {
        const std::string expr = gdTrim(indexes, "NTX_EXPR");
        const std::string forExpr = gdTrim(indexes, "NTX_FOR");
        out.line("oIndex:=KXIndexSpec{" + dq + gdTrim(indexes, "NTX_FILE") + dq + "}");
        out.line("oIndex:hyperLabel:=hyperLabel{#KXINDEXSPEC, " + singleQuoted(gdTrim(indexes, "NTX_CAPTIO")) + "}");
        out.line("oIndex:keyExpr:=" + DELIM(expr));
        out.line("oIndex:keyBlock:={|| " + expr + "}");
        out.line("oIndex:unique:=" + logicText(indexes.server().fieldGet("NTX_UNIQUE").logicalOr(false)));
        out.line("oIndex:order:=" + noBlanks(indexes.server().fieldGet("NTX_ORDER")));
        out.line("oIndex:descend:=" + logicText(indexes.server().fieldGet("NTX_DESCEN").logicalOr(false)));
        out.line("oIndex:tag:=" + singleQuoted(gdTrim(indexes, "NTX_TAG")));
        out.line("oIndex:forExpr:=" + DELIM(forExpr));
        if (!forExpr.empty()) out.line("oIndex:forBlock:={|| " + forExpr + "}");
        out.line("oIndex:hide:=" + logicText(indexes.server().fieldGet("NTX_HIDDEN").numOr(0) >= 1));
        out.line("aadd(self:indexList, oIndex)");
        out.line("");
        if (!walk.next()) break;
    }
}

void writeRelations(const GenFile& out, S_DBSERVER& relations, S_DBSERVER& tables, const std::string& key) {
    const bool found = relations.server().seek(kx::Usual(key));
    out.line(found ? "// Add relationship specifications" : "// No relationships to specify");
    if (!found) return;
    GddWalk walk(relations);
    while (!relations.server().eof() && gdText(relations, "DB_ID") + gdText(relations, "REL_PARENT") == key) {
        // The child is looked up first, as the relation names it.
        const std::string child =
            kx::RTrim(GETTABLEINFO(tables, relations.server().fieldGet("REL_CHILD"), "TB_ALIAS").textOr(""));
        const std::string parent =
            kx::RTrim(GETTABLEINFO(tables, relations.server().fieldGet("REL_PARENT"), "TB_ALIAS").textOr(""));
        const std::string parentKey = gdTrim(relations, "REL_PAKEY");
        const std::string childKey = gdTrim(relations, "REL_CHKEY");
        out.line("oRel:=KXRelation{}");
        out.line("oRel:parent:=" + singleQuoted(parent));
        out.line("oRel:child:=" + singleQuoted(child));
        out.line("oRel:parentKey:=" + singleQuoted(parentKey));
        out.line("oRel:childKey:=" + singleQuoted(childKey));
        out.line("oRel:parentOrd:=" + singleQuoted(gdTrim(relations, "REL_PATAG")));
        out.line("oRel:childOrd:=" + singleQuoted(gdTrim(relations, "REL_CHTAG")));
        out.line("oRel:actionDelete:=" + singleQuoted(gdTrim(relations, "REL_DELACT")));
        out.line("oRel:bParentKey:={|| " + parentKey + "}");
        out.line("oRel:bChildKey:={|| " + childKey + "}");
        out.line("oRel:widowOk:=" + noBlanks(relations.server().fieldGet("REL_WIDOK")));
        out.line("oRel:orphanOk:=" + noBlanks(relations.server().fieldGet("REL_ORPHOK")));
        out.line("oRel:actionReplace:=" + singleQuoted(gdTrim(relations, "REL_UPDACT")));
        out.line("oRel:childUse:={|| " + child + "{}}");
        out.line("aadd(self:relationList, oRel)");
        out.line("");
        if (!walk.next()) break;
    }
}

}  // namespace

std::string singleQuoted(const std::string& text) {
    if (text.find('\'') != std::string::npos) return DELIM(text);
    return "'" + text + "'";
}

kx::Usual GETTABLEINFO(S_DBSERVER& tables, const kx::Usual& id, const std::string& field) {
    const int order = tables.server().indexOrd();
    const long record = tables.server().recNo();
    tables.SETORDER(kx::Usual("DDTABLE1"));
    tables.server().seek(id);
    kx::Usual value = tables.server().fieldGet(field);
    tables.SETORDER(kx::Usual(order));
    tables.server().goTo(record);
    return value;
}

void DDCONVERTONE(const std::string& outputDirectory, S_DBSERVER& tables, S_DBSERVER& fields, S_DBSERVER& fieldSpecs,
                  S_DBSERVER& indexes, S_DBSERVER& relations, int moduleNumber) {
    // The table's names and its file.
    const std::string alias = gdTrim(tables, "TB_ALIAS");
    const std::string C = S_PROPER(alias);
    const std::string cu = kx::Upper(C);
    std::string D = gdTrim(tables, "TB_DESC");
    if (D.empty()) D = alias;
    const std::string tableFile = gdTrim(tables, "TB_FILE");
    S_FILESPEC fileSpec(tableFile);
    // A refused name leaves the specification empty: the class would open
    // a file without a name in the current directory.
    if (fileSpec.SPECERR != specerr::ok) PROCESSFATAL(fileSpecRefusal(fileSpec, "table file", tableFile));
    const std::string P = fileSpec.DRIVE() + fileSpec.PATH();
    const std::string F = fileSpec.FILENAME();
    const std::string tableId = gdText(tables, "TB_ID");
    const std::string fileName = outputDirectory + "TABLE" + std::to_string(moduleNumber) + ".PRG";

    // The module's file, the report line and the module list.
    const GenFile out(fileName);  // a failed create stops the run: "Error (" n ") creating " file
    INFOREPORT(C + " table has been written to " + fileName);
    MODLISTADD(fileName, D + " Table");

    // The head: the class and its Init method.
    out.line("TextBlock Definition of " + C + " Table");
    out.line("Define IDM_" + cu + "_CAPTION := " + DELIM(D));
    out.line("class " + C + " inherit KXServer");
    out.line("    INSTANCE " + cu + "_DBF_PATH := " + dq + P + dq + " AS STRING");
    out.line("METHOD Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver) CLASS " + cu);

    // Fields named in index key blocks must be declared.
    std::vector<std::string> names;
    if (eachField(fields, fieldSpecs, tableId, [&](const FieldValues& v) { names.push_back(v.name); })) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        out.line("// FIELD declarations are necessary for fields in index key code blocks");
        out.line("FIELD " + list);
    }

    // Locals, file specification, driver, the server's own hyperlabel.
    const std::string setUp[] = {
        "LOCAL oFS AS OBJECT",
        "LOCAL oIndex AS OBJECT",
        "LOCAL oRel AS OBJECT",
        "LOCAL oHL AS OBJECT",
        "IF IsNil(oFileSpec)",
        "   oFileSpec := FileSpec{" + dq + F + dq + "}",
        "   oFileSpec:Path := " + cu + "_DBF_PATH",
        "ENDIF",
        "IF IsNil(cDriver)",
        "    cDriver := " + dq + gdTrim(tables, "TB_DRIVER") + dq,
        "ENDIF",
        "super:Init(oFileSpec, lShareMode, lReadOnlyMode, cDriver)",
        "oHyperLabel := HyperLabel{" + dq + C + dq + ",IDM_" + cu + "_CAPTION,," + dq + C + dq + "}",
        "IF oHLStatus = NIL",
    };
    for (const std::string& line : setUp) out.line(line);

    // The data fields.
    eachField(fields, fieldSpecs, tableId, [&](const FieldValues& v) {
        out.line("    oHL:=HyperLabel{" + DELIM(v.N) + ", " + DELIM(v.description) + ", " + DELIM(v.description) +
                 ", " + DELIM(v.N) + "}");
        out.line("    oFS:=" + C + "_" + v.N + "{oHL}");
        out.line("    self:SetDataField(self:FieldPos(#" + v.N + "),DataField{oHL, oFS})");
    });
    out.line("ENDIF");

    // Fields with a new name: a reserved word cannot be an identifier.
    eachField(fields, fieldSpecs, tableId, [&](const FieldValues& v) {
        if (v.A.empty() && !ISRESERVEDWORD(v.N)) return;
        const std::string newName = v.A.empty() || v.A == v.N ? "_" + v.N : v.A;
        out.line("DBFieldInfo(DBS_ALIAS, FieldPos(" + dq + v.N + dq + "), " + dq + newName + dq + ")");
        INFOREPORT(v.N + " (in " + C + " class) - Fieldname is a reserved word or has a new name");
    });

    // The indexes and the relations.
    out.line("");
    writeIndexes(out, indexes, tableId);
    writeRelations(out, relations, tables, gdText(tables, "DB_ID") + tableId);

    // One field-specification class per field.
    eachField(fields, fieldSpecs, tableId, [&](const FieldValues& v) {
        out.line("class " + C + "_" + v.n + " inherit fieldSpec");
        out.line("access " + v.n + " class " + C);
        out.line("return self:FieldGet(#" + v.N + ")");
        out.line("assign " + v.n + "(uValue) class " + C);
        out.line("return self:FieldPut(#" + v.N + ", uValue)");
        out.line("METHOD Init() CLASS " + C + "_" + v.N);
        out.line("super:Init(HyperLabel{" + dq + v.n + dq + "," + DELIM(gdTrim(fieldSpecs, "FIELD_DESC")) + "," + dq +
                 dq + "," + dq + cu + "_" + v.N + dq + "}," + dq + gdTrim(fieldSpecs, "FIELD_TYPE") + dq + "," +
                 noBlanks(fieldSpecs.server().fieldGet("FIELD_LEN")) + "," +
                 noBlanks(fieldSpecs.server().fieldGet("FIELD_DEC")) + ")");
        out.line("self:SetRequired(.F.,)");
    });
    // The file closes.
    out.CLOSE();
}

}  // namespace korvex
