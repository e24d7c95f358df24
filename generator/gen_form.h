// The form generator: one CA-Visual Objects module FORM<n>.PRG per
// data-entry form of the Generic Data Dictionary (DDFORMS with its
// controls in DDFCONTS): identifiers for the form's controls, a dialog
// resource script with one control line per data field and per prompt,
// and a class derived from DATAWINDOW with its control variables, an
// access and assign pair per data field and an INIT that creates the
// controls, sets their hyperlabels and binds the form to the server class
// of its table.
//
// The module is announced in KORVEX.RPT (" form has been written to ") and
// recorded in the module list as the class name + " Form".
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>
#include <string_view>

namespace kx::gui {
class Window;
}

namespace korvex {

// The form control identifier counter: program-wide, from 100, never
// reset; it numbers the controls of every form written while the program
// runs.
int& formControlIdCounter();

// Writes every form. The output directory ends in "\"; the servers are
// the open GDD tables DDFORMS (default order), DDFCONTS (set to order
// DDFCONT2) and DDTABLES (order and record kept).
void WRITEALLFORMS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& forms, S_DBSERVER& controls,
                   S_DBSERVER& tables);

// Writes the module of the DDFORMS row the server stands on as
// output + "FORM" + number + ".PRG".
void WRITEONEFORM(const std::string& output, S_DBSERVER& forms, S_DBSERVER& controls, S_DBSERVER& tables,
                  int moduleNumber);

// The form class name: FORM_NAME without its blanks, FORM_ID without its
// leading blanks and zeros, "_FORM" (CUST EDIT and 00012 give
// CUSTEDIT12_FORM).
std::string FORMNAME(const std::string& formName, const std::string& formId);

// The table class name of a table id: its TB_ALIAS trimmed, first
// character upper case, the rest lower case (the class of the table
// module); "" when DDTABLES has no such row. DDTABLES keeps its order and
// record.
std::string TABLEID2INFO(S_DBSERVER& tables, const std::string& tableId);

// The report line of a form or data window (`what`: its class name and
// " form" or " data window") whose table id names no DDTABLES row: the
// module is still written, but names no server class and no field
// specifications, so the line names the window and the table.
void reportMissingTable(const std::string& what, const std::string& tableId);

// A field name as a caption: the parts between underscores each through
// S_PROPER, joined by single blanks (CUST_NAME gives Cust Name).
std::string S_PROPERFIELD(const std::string& text);

// The width of a text in dialog pixels: four per character.
int STRING2PIXELS(std::string_view text);

// One row of the control-type table: the FC_GTYPE code, the CA-Visual
// Objects control class, and for buttons the resource script's window
// class and style (nullptr where the row has none).
struct FormControlType {
    const char* code;
    const char* controlClass;
    const char* resourceClass;
    const char* resourceStyle;
};

// The row of a control's FC_GTYPE (compared trimmed, exactly), nullptr
// when no row has that code.
const FormControlType* formClassFind(std::string_view gtype);

}  // namespace korvex
