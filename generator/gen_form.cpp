// WRITEALLFORMS, WRITEONEFORM and the values of a form's controls.
#include "generator/gen_form.h"

#include "frame/services/delim.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "frame/services/yield.h"
#include "generator/gen_common.h"
#include "generator/table_class.h"
#include "platform/value/clipper.h"

#include <cstdint>
#include <vector>

namespace korvex {
namespace {

const std::string dq = "\"";
const std::string TAB = "\t";

// The control-type table (FORMCLASSINIT): FC_GTYPE code, control class,
// resource window class and style.
const FORMCONTROLTYPE FORMCLASSTABLE[] = {
    {"", "SingleLineEdit", nullptr, nullptr},
    {"M", "MultiLineEdit", nullptr, nullptr},
    {"R", "RadioButton", "Button", "BS_RADIOBUTTON | WS_TABSTOP | WS_CHILD"},
    {"P", "PushButton", "Button", "BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD"},
    {"C", "CheckBox", "Button", "BS_AUTOCHECKBOX | WS_TABSTOP | WS_CHILD"},
    {"L", "ListBox", nullptr, nullptr},
    {"D", "DropBox", nullptr, nullptr},
    {"CM", "ComboBox", nullptr, nullptr},
};

const char* const EDITSTYLE = "ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_CHILD | WS_BORDER";

// One DDFCONTS row with the values the line templates use.
struct FORMCONTROL {
    std::string FIELD;    // FIELD_NAME, trimmed
    std::string PROMPT;   // FC_PROMPT, trimmed
    double GROW = 0, GCOL = 0, PROW = 0, PCOL = 0;
    bool EDIT = false;    // CONTROLEDIT: it has a data part
    bool STATIC = false;  // CONTROLSTATIC: it has a prompt line
    std::string NAME;     // CONTROLNAME
    std::string CLASS;    // CONTROLCLASS
    std::string RCLASS;   // RESOURCENAME
    std::string RSTYLE;   // RESOURCEATTRIBUTES
    std::string PREFIX;   // FORMCONTROLPREFIX
    std::string CAPTION;  // the prompt, or the name made proper
};

// The control the server stands on; `number` is its running number in the
// form (COLLECTCONTROLNUMBERS).
FORMCONTROL READCONTROL(S_DBSERVER& controls, int number) {
    FORMCONTROL c;
    const std::string gtype = GDTRIM(controls, "FC_GTYPE");
    c.FIELD = GDTRIM(controls, "FIELD_NAME");
    c.PROMPT = GDTRIM(controls, "FC_PROMPT");
    c.GROW = GDNUM(controls, "FC_GROW");
    c.GCOL = GDNUM(controls, "FC_GCOL");
    c.PROW = GDNUM(controls, "FC_PROW");
    c.PCOL = GDNUM(controls, "FC_PCOL");
    c.EDIT = !(c.GROW == 0 && c.GCOL == 0);
    c.STATIC = gtype.empty() && !c.PROMPT.empty();

    const FORMCONTROLTYPE* type = FORMCLASSFIND(gtype);
    c.CLASS = type ? type->CLASS : "SingleLineEdit";
    c.RCLASS = type && type->RESOURCECLASS && *type->RESOURCECLASS ? type->RESOURCECLASS : "Edit";
    c.RSTYLE = type && type->RESOURCESTYLE && *type->RESOURCESTYLE ? type->RESOURCESTYLE : EDITSTYLE;
    c.PREFIX = kx::At("," + gtype + ",", ",P,M,R,L,") > 0 ? "oCC" : "oDC";
    c.NAME = !c.FIELD.empty() ? c.FIELD
                              : "the" + std::string(gtype.empty() ? "FixedText" : c.CLASS) + std::to_string(number);
    c.CAPTION = !c.PROMPT.empty() ? c.PROMPT : kx::RTrim(S_PROPERFIELD(c.NAME));
    return c;
}

// The controls of the form, in DDFCONT2 order (FC_ORDER).
std::vector<FORMCONTROL> READCONTROLS(S_DBSERVER& controls, const std::string& formId) {
    std::vector<FORMCONTROL> list;
    controls.server().seek(kx::Usual(formId));
    while (!controls.server().eof() && GDTEXT(controls, "FORM_ID") == formId) {
        list.push_back(READCONTROL(controls, int(list.size()) + 1));
        controls.server().skip();
    }
    return list;
}

void WRITERESOURCE(const GENFILE& out, const std::string& F, const std::vector<FORMCONTROL>& controls) {
    out.line("RESOURCE " + F + " DIALOG  10, 10, 240, 200");
    out.line("STYLE" + TAB + "WS_CHILD");
    out.line("FONT" + TAB + "6, " + dq + "MS Sans Serif" + dq);
    out.line("BEGIN");
    int lineNumber = 1;
    for (const FORMCONTROL& c : controls) {
        // A part without a place of its own goes on the control's line.
        const std::string ly = ASTEXT((lineNumber - 1) * 18 + 12, 7);
        const std::string pw = ASTEXT(STRING2PIXELS(c.CAPTION), 7);
        if (c.EDIT) {
            const bool placed = !(c.GROW == 0 && c.GCOL == 0);
            const std::string x = ASTEXT(placed ? c.GCOL * 4 : 60, 8);
            const std::string y = placed ? ASTEXT(c.GROW * 10, 8) : ly;
            out.line("CONTROL" + TAB + DELIM(c.CAPTION) + ", " + F + "_" + c.NAME + ", " + dq + c.RCLASS + dq + ", " +
                     c.RSTYLE + ", " + x + ", " + y + ", 50, 12");
        }
        if (c.STATIC) {
            const bool placed = !(c.PROW == 0 && c.PCOL == 0);
            const std::string x = ASTEXT(placed ? c.PCOL * 4 : 15, 8);
            const std::string y = placed ? ASTEXT(c.PROW * 10, 8) : ly;
            out.line("CONTROL" + TAB + DELIM(c.CAPTION) + ", " + F + "_SC_" + c.NAME + ", " + dq + "Static" + dq +
                     ", SS_LEFT | WS_CHILD, " + x + ", " + y + ", " + pw + ", 12");
        }
        ++lineNumber;
    }
    out.line("END");
}

void WRITECLASS(const GENFILE& out, const std::string& F, const std::string& T,
                const std::vector<FORMCONTROL>& controls, const std::string& title) {
    out.line("CLASS " + F + " INHERIT DATAWINDOW ");
    for (const FORMCONTROL& c : controls) {
        if (c.EDIT) out.line("PROTECT  " + c.PREFIX + c.NAME + " AS " + kx::Upper(c.CLASS));
        if (c.STATIC) out.line("PROTECT  " + c.PREFIX + "SC_" + c.NAME + " AS FIXEDTEXT");
    }
    for (const FORMCONTROL& c : controls) {
        if (c.EDIT) out.line("INSTANCE " + c.NAME);
        if (c.STATIC) out.line("INSTANCE SC_" + c.NAME);
    }
    for (const FORMCONTROL& c : controls) {
        // A control bound to no field (a push button, say) has no field to
        // get or put: "#" alone would not compile.
        if (!c.EDIT || c.FIELD.empty()) continue;
        out.line("ACCESS " + c.NAME + "() CLASS " + F);
        out.line("RETURN self:FieldGet(#" + c.FIELD + ")");
        out.line("ASSIGN " + c.NAME + "(uValue) CLASS " + F);
        out.line("self:FieldPut(#" + c.FIELD + ",uValue)");
        out.line("RETURN uValue");
    }

    out.line("METHOD INIT(oWindow,iCtlID,oServer) CLASS " + F);
    out.line("super:init(oWindow,ResourceID{" + DELIM(F) + "},iCtlID)");
    for (const FORMCONTROL& c : controls) {
        if (c.EDIT) {
            const std::string var = c.PREFIX + c.NAME;
            out.line(var + " := " + c.CLASS + "{self,ResourceID{" + F + "_" + c.NAME + "}}");
            if (!c.FIELD.empty()) out.line(var + ":FieldSpec := " + T + "_" + c.FIELD + "{}");
            out.line(var + ":HyperLabel := HyperLabel{#" + c.NAME + "," + DELIM(c.PROMPT) + ", NULL_STRING," +
                     DELIM(T + "_" + c.NAME) + "}");
        }
        if (c.STATIC) {
            const std::string var = c.PREFIX + "SC_" + c.NAME;
            out.line(var + " := FixedText{self,ResourceID{" + F + "_SC_" + c.NAME + "}}");
            out.line(var + ":HyperLabel := HyperLabel{#SC_" + c.NAME + "," + DELIM(c.PROMPT) +
                     ", NULL_STRING, NULL_STRING}");
        }
    }
    out.line("self:Caption := " + DELIM(title));
    out.line("self:HyperLabel := HyperLabel{#" + F + "," + DELIM(title) + ", NULL_STRING, NULL_STRING}");
    out.line("if (oServer = NIL)");
    out.line("self:Use(" + T + "{})");
    out.line("else");
    out.line("self:Use(oServer)");
    out.line("endif");
    out.line("self:ViewAs(#FormView)");
    out.line("return self");
}

}  // namespace

int& FORMCONTROLIDCOUNTER() {
    static int counter = 100;
    return counter;
}

const FORMCONTROLTYPE* FORMCLASSFIND(std::string_view gtype) {
    const std::string code = kx::RTrim(gtype);
    for (const FORMCONTROLTYPE& row : FORMCLASSTABLE)
        if (code == row.CODE) return &row;
    return nullptr;
}

std::string FORMNAME(const std::string& formName, const std::string& formId) {
    std::string id = kx::LTrim(formId);
    while (!id.empty() && id.front() == '0') id.erase(0, 1);
    return kx::StrTran(formName, " ", "") + id + "_FORM";
}

std::string TABLEID2INFO(S_DBSERVER& tables, const std::string& tableId) {
    return S_PROPER(kx::RTrim(GETTABLEINFO(tables, kx::Usual(tableId), "TB_ALIAS").textOr("")));
}

void REPORTMISSINGTABLE(const std::string& what, const std::string& tableId) {
    const std::string id = kx::AllTrim(tableId);
    INFOREPORT(what + " - " + (id.empty() ? "it names no table" : "its table " + id + " is not in the GDD") +
               ": written without a server class and field specifications");
}

std::string S_PROPERFIELD(const std::string& text) {
    if (text.find('_') == std::string::npos) return S_PROPER(text);
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('_', start);
        result += S_PROPER(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        result += " ";
        start = end + 1;
    }
    return result;
}

int STRING2PIXELS(std::string_view text) { return int(text.size()) * 4; }

void WRITEALLFORMS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& forms, S_DBSERVER& controls,
                   S_DBSERVER& tables) {
    int moduleNumber = 1;
    PROGRESS2("Writing forms...");
    controls.SETORDER(kx::Usual("DDFCONT2"));
    for (forms.server().goTop(); !forms.server().eof(); forms.server().skip()) {
        YIELD(reinterpret_cast<std::intptr_t>(&owner));
        PROGRESS2("Writing form " + GDTRIM(forms, "FORM_NAME") + "...");
        WRITEONEFORM(output, forms, controls, tables, moduleNumber++);
    }
}

void WRITEONEFORM(const std::string& output, S_DBSERVER& forms, S_DBSERVER& controls, S_DBSERVER& tables,
                  int moduleNumber) {
    const std::string F = FORMNAME(GDTEXT(forms, "FORM_NAME"), GDTEXT(forms, "FORM_ID"));
    const std::string T = TABLEID2INFO(tables, GDTEXT(forms, "TB_ID"));
    const std::string fileName = output + "FORM" + ASTEXT(moduleNumber, 5) + ".PRG";
    const GENFILE out(fileName);
    INFOREPORT(F + " form has been written to " + fileName);
    MODLISTADD(fileName, F + " Form");
    if (T.empty()) REPORTMISSINGTABLE(F + " form", GDTEXT(forms, "TB_ID"));

    const std::vector<FORMCONTROL> list = READCONTROLS(controls, GDTEXT(forms, "FORM_ID"));

    // Identifiers: the data parts take one number per control, whether it
    // has a data part or not; the prompts follow.
    int& counter = FORMCONTROLIDCOUNTER();
    for (const FORMCONTROL& c : list) {
        if (c.EDIT) out.line("STATIC DEFINE " + F + "_" + c.NAME + " := " + ASTEXT(counter, 5));
        ++counter;
    }
    for (const FORMCONTROL& c : list) {
        if (!c.STATIC) continue;
        out.line("STATIC DEFINE " + F + "_SC_" + c.NAME + " := " + ASTEXT(counter, 5));
        ++counter;
    }

    WRITERESOURCE(out, F, list);
    WRITECLASS(out, F, T, list, GDTRIM(forms, "FORM_TITLE"));
    out.CLOSE();
}

}  // namespace korvex
