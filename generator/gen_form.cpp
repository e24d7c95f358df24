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

// Turns each form record into a source module of identifiers, a dialog resource and a window
// class. WRITEALLFORMS sets the control order and steps through the forms; WRITEONEFORM names the
// class and file, loads the controls and writes the sections in turn. readControl settles names,
// classes, styles and captions once, and the section writers use only the resulting list, so an
// identifier defined at the top is the one the resource and the class refer to. The identifier
// counter is shared by all forms, while each form counts its controls from 1 for names and default
// lines.
const std::string dq = "\"";
const std::string kTab = "\t";

// The control-type table (FORMCLASSINIT): FC_GTYPE code, control class,
// resource window class and style.
const FormControlType formClassTable[] = {
    {"", "SingleLineEdit", nullptr, nullptr},
    {"M", "MultiLineEdit", nullptr, nullptr},
    {"R", "RadioButton", "Button", "BS_RADIOBUTTON | WS_TABSTOP | WS_CHILD"},
    {"P", "PushButton", "Button", "BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD"},
    {"C", "CheckBox", "Button", "BS_AUTOCHECKBOX | WS_TABSTOP | WS_CHILD"},
    {"L", "ListBox", nullptr, nullptr},
    {"D", "DropBox", nullptr, nullptr},
    {"CM", "ComboBox", nullptr, nullptr},
};

// Also the fallback style for table rows whose style is nullptr and for codes the table does not
// know.
const char* const editStyle = "ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_CHILD | WS_BORDER";

// One DDFCONTS row with the values the line templates use.
struct FormControl {
    std::string field;   // FIELD_NAME, trimmed
    std::string prompt;  // FC_PROMPT, trimmed
    double dataRow = 0, dataCol = 0, promptRow = 0, promptCol = 0;
    // The data part and the prompt part are independent: a control may have both, one or neither,
    // and each section writer tests the two flags separately.
    bool isEdit = false;        // CONTROLEDIT: it has a data part
    bool isStatic = false;      // CONTROLSTATIC: it has a prompt line
    std::string name;           // CONTROLNAME
    std::string controlClass;   // CONTROLCLASS
    std::string resourceClass;  // RESOURCENAME
    std::string resourceStyle;  // RESOURCEATTRIBUTES
    std::string prefix;         // FORMCONTROLPREFIX
    std::string caption;        // the prompt, or the name made proper
};

// The control the server stands on; `number` is its running number in the
// form (COLLECTCONTROLNUMBERS).
FormControl readControl(S_DBSERVER& controls, int number) {
    FormControl c;
    const std::string gtype = gdTrim(controls, "FC_GTYPE");
    c.field = gdTrim(controls, "FIELD_NAME");
    c.prompt = gdTrim(controls, "FC_PROMPT");
    c.dataRow = gdNum(controls, "FC_GROW");
    c.dataCol = gdNum(controls, "FC_GCOL");
    c.promptRow = gdNum(controls, "FC_PROW");
    c.promptCol = gdNum(controls, "FC_PCOL");
    // Only row 0 together with column 0 means no data part; row 0 with column 5 is a real place.
    c.isEdit = !(c.dataRow == 0 && c.dataCol == 0);
    // A prompt line of its own belongs to controls with an empty code. One with a code, such as a
    // push button, shows its prompt as the text of its own control line.
    c.isStatic = gtype.empty() && !c.prompt.empty();

    // An unknown code leaves type at nullptr and ends up like the empty code: SingleLineEdit,
    // window class Edit and editStyle. The pointer has to be tested before each use below.
    const FormControlType* type = formClassFind(gtype);
    c.controlClass = type ? type->controlClass : "SingleLineEdit";
    c.resourceClass = type && type->resourceClass && *type->resourceClass ? type->resourceClass : "Edit";
    c.resourceStyle = type && type->resourceStyle && *type->resourceStyle ? type->resourceStyle : editStyle;
    // The commas on both sides make the whole code count: "M" becomes ",M," and is found at
    // position 3, giving oCC, while "CM" and the empty code (",,") are not found and give oDC.
    c.prefix = kx::At("," + gtype + ",", ",P,M,R,L,") > 0 ? "oCC" : "oDC";
    // A control without a field still needs an identifier, and the running number keeps such
    // controls apart within the form: the third control becomes theFixedText3 with an empty code,
    // or thePushButton3 with code P.
    c.name = !c.field.empty()
                 ? c.field
                 : "the" + std::string(gtype.empty() ? "FixedText" : c.controlClass) + std::to_string(number);
    // The trim matters for a name that ends in an underscore: CUST_ becomes "Cust " and then
    // "Cust".
    c.caption = !c.prompt.empty() ? c.prompt : kx::RTrim(S_PROPERFIELD(c.name));
    return c;
}

// The controls of the form, in DDFCONT2 order (FC_ORDER).
std::vector<FormControl> readControls(S_DBSERVER& controls, const std::string& formId) {
    std::vector<FormControl> list;
    // The seek needs the order DDFCONT2, which WRITEALLFORMS sets; a caller of WRITEONEFORM alone
    // must set it first. A form without controls gives an empty list, and its module is still
    // written.
    controls.server().seek(kx::Usual(formId));
    while (!controls.server().eof() && gdText(controls, "FORM_ID") == formId) {
        // The list's size before the push gives the number, so every control counts, bound to a
        // field or not.
        list.push_back(readControl(controls, int(list.size()) + 1));
        controls.server().skip();
    }
    return list;
}

void writeResource(const GenFile& out, const std::string& F, const std::vector<FormControl>& controls) {
    out.line("RESOURCE " + F + " DIALOG  10, 10, 240, 200");
    out.line("STYLE" + kTab + "WS_CHILD");
    out.line("FONT" + kTab + "6, " + dq + "MS Sans Serif" + dq);
    out.line("BEGIN");
    int lineNumber = 1;
    for (const FormControl& c : controls) {
        // A part without a place of its own goes on the control's line.
        const std::string ly = asText((lineNumber - 1) * 18 + 12, 7);
        // Only the prompt uses this width; the data part is always 50 wide. A caption of 9
        // characters gives 36.
        const std::string pw = asText(STRING2PIXELS(c.caption), 7);
        if (c.isEdit) {
            const bool placed = !(c.dataRow == 0 && c.dataCol == 0);
            const std::string x = asText(placed ? c.dataCol * 4 : 60, 8);
            const std::string y = placed ? asText(c.dataRow * 10, 8) : ly;
            out.line("CONTROL" + kTab + DELIM(c.caption) + ", " + F + "_" + c.name + ", " + dq + c.resourceClass + dq +
                     ", " + c.resourceStyle + ", " + x + ", " + y + ", 50, 12");
        }
        if (c.isStatic) {
            // Stored places are character rows and columns: row 3, column 10 becomes x 40, y 30. A
            // prompt at 0, 0 goes to x 15 on the default line, which is y 12 for the first control
            // and 30 for the second.
            const bool placed = !(c.promptRow == 0 && c.promptCol == 0);
            const std::string x = asText(placed ? c.promptCol * 4 : 15, 8);
            const std::string y = placed ? asText(c.promptRow * 10, 8) : ly;
            out.line("CONTROL" + kTab + DELIM(c.caption) + ", " + F + "_SC_" + c.name + ", " + dq + "Static" + dq +
                     ", SS_LEFT | WS_CHILD, " + x + ", " + y + ", " + pw + ", 12");
        }
        // Controls with a stored place use up a line too, so a default line depends only on the
        // control's position in the list.
        ++lineNumber;
    }
    out.line("END");
}

void writeClass(const GenFile& out, const std::string& F, const std::string& T,
                const std::vector<FormControl>& controls, const std::string& title) {
    out.line("CLASS " + F + " INHERIT DATAWINDOW ");
    for (const FormControl& c : controls) {
        // The variable name made here, prefix and control name, must come out the same in the INIT
        // written below, which assigns to it.
        if (c.isEdit) out.line("PROTECT  " + c.prefix + c.name + " AS " + kx::Upper(c.controlClass));
        if (c.isStatic) out.line("PROTECT  " + c.prefix + "SC_" + c.name + " AS FIXEDTEXT");
    }
    for (const FormControl& c : controls) {
        if (c.isEdit) out.line("INSTANCE " + c.name);
        if (c.isStatic) out.line("INSTANCE SC_" + c.name);
    }
    for (const FormControl& c : controls) {
        // A control bound to no field (a push button, say) has no field to
        // get or put: "#" alone would not compile.
        if (!c.isEdit || c.field.empty()) continue;
        out.line("ACCESS " + c.name + "() CLASS " + F);
        out.line("RETURN self:FieldGet(#" + c.field + ")");
        out.line("ASSIGN " + c.name + "(uValue) CLASS " + F);
        out.line("self:FieldPut(#" + c.field + ",uValue)");
        out.line("RETURN uValue");
    }

    out.line("METHOD INIT(oWindow,iCtlID,oServer) CLASS " + F);
    out.line("super:init(oWindow,ResourceID{" + DELIM(F) + "},iCtlID)");
    for (const FormControl& c : controls) {
        if (c.isEdit) {
            const std::string var = c.prefix + c.name;
            out.line(var + " := " + c.controlClass + "{self,ResourceID{" + F + "_" + c.name + "}}");
            // Without a field there is no specification class to name, so an unbound push button
            // gets its hyperlabel but no FieldSpec line.
            if (!c.field.empty()) out.line(var + ":FieldSpec := " + T + "_" + c.field + "{}");
            out.line(var + ":HyperLabel := HyperLabel{#" + c.name + "," + DELIM(c.prompt) + ", NULL_STRING," +
                     DELIM(T + "_" + c.name) + "}");
        }
        if (c.isStatic) {
            // "SC_" keeps the prompt's variable and identifier apart from those of the data part,
            // since both are built from the same control name.
            const std::string var = c.prefix + "SC_" + c.name;
            out.line(var + " := FixedText{self,ResourceID{" + F + "_SC_" + c.name + "}}");
            out.line(var + ":HyperLabel := HyperLabel{#SC_" + c.name + "," + DELIM(c.prompt) +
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
    // The view is chosen last, after the controls exist and the server is bound.
    out.line("self:ViewAs(#FormView)");
    out.line("return self");
}

}  // namespace

int& formControlIdCounter() {
    static int counter = 100;
    return counter;
}

// Trailing blanks are cut, so a padded "P  " finds the row "P"; a blank code finds the first row.
// The pointer leads into the static table: it stays valid while the program runs and must not be
// deleted.
const FormControlType* formClassFind(std::string_view gtype) {
    const std::string code = kx::RTrim(gtype);
    for (const FormControlType& row : formClassTable)
        if (code == row.code) return &row;
    return nullptr;
}

// An id of zeros only leaves nothing between name and suffix. Zeros further in stay: 00100 gives
// 100. The id keeps the class names of two forms with the same FORM_NAME apart.
std::string FORMNAME(const std::string& formName, const std::string& formId) {
    std::string id = kx::LTrim(formId);
    while (!id.empty() && id.front() == '0') id.erase(0, 1);
    return kx::StrTran(formName, " ", "") + id + "_FORM";
}

std::string TABLEID2INFO(S_DBSERVER& tables, const std::string& tableId) {
    // Anything but text counts as empty, and an empty result is what both module writers test
    // before they call reportMissingTable.
    return S_PROPER(kx::RTrim(GETTABLEINFO(tables, kx::Usual(tableId), "TB_ALIAS").textOr("")));
}

void reportMissingTable(const std::string& what, const std::string& tableId) {
    // A blank id and an id that is not found get different wording, so the report tells a form
    // without a table from one whose table is absent.
    const std::string id = kx::AllTrim(tableId);
    INFOREPORT(what + " - " + (id.empty() ? "it names no table" : "its table " + id + " is not in the GDD") +
               ": written without a server class and field specifications");
}

std::string S_PROPERFIELD(const std::string& text) {
    if (text.find('_') == std::string::npos) return S_PROPER(text);
    std::string result;
    std::size_t start = 0;
    for (;;) {
        // For CUST_NAME the first round takes positions 0 to 3 and gives "Cust", then a blank; the
        // second starts at 5, finds no underscore and adds "Name". Two underscores in a row give
        // an empty part and so two blanks.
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
        PROGRESS2("Writing form " + gdTrim(forms, "FORM_NAME") + "...");
        WRITEONEFORM(output, forms, controls, tables, moduleNumber++);
    }
}

void WRITEONEFORM(const std::string& output, S_DBSERVER& forms, S_DBSERVER& controls, S_DBSERVER& tables,
                  int moduleNumber) {
    const std::string F = FORMNAME(gdText(forms, "FORM_NAME"), gdText(forms, "FORM_ID"));
    const std::string T = TABLEID2INFO(tables, gdText(forms, "TB_ID"));
    const std::string fileName = output + "FORM" + asText(moduleNumber, 5) + ".PRG";
    // Creation comes first: if it stops the run, neither the report nor the module list names the
    // file.
    const GenFile out(fileName);
    INFOREPORT(F + " form has been written to " + fileName);
    MODLISTADD(fileName, F + " Form");
    if (T.empty()) reportMissingTable(F + " form", gdText(forms, "TB_ID"));

    const std::vector<FormControl> list = readControls(controls, gdText(forms, "FORM_ID"));

    // Identifiers: the data parts take one number per control, whether it
    // has a data part or not; the prompts follow.
    int& counter = formControlIdCounter();
    for (const FormControl& c : list) {
        if (c.isEdit) out.line("STATIC DEFINE " + F + "_" + c.name + " := " + asText(counter, 5));
        // Counts outside the condition: with three controls from 100, the second without a data
        // part, the defines are 100 and 102, and the prompts start at 103.
        ++counter;
    }
    for (const FormControl& c : list) {
        // Here only prompts that exist take a number, so this group has no gaps. The next form
        // goes on from where the counter stops.
        if (!c.isStatic) continue;
        out.line("STATIC DEFINE " + F + "_SC_" + c.name + " := " + asText(counter, 5));
        ++counter;
    }

    writeResource(out, F, list);
    writeClass(out, F, T, list, gdTrim(forms, "FORM_TITLE"));
    out.CLOSE();
}

}  // namespace korvex
