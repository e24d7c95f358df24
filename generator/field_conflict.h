// The field-name conflict step: FIELDCONFLICTDLG shows one field
// specification whose name is a reserved word of CA-Visual Objects and
// proposes a new name for it; DDCONFLICTSEARCH goes through the field
// specifications and shows the dialog for each such one.
//
// No conversion run calls this step: the generated table classes rename
// reserved fields on their own (table_class.h). The dialog has no button
// and the name typed into it is not read back.
//
// The dialog's template is the resource FIELDCONFLICTDLG of the program's
// resource script KORVEX (caption "FieldName Conflict", controls 100 to
// 103; FIELDANDALIAS and NEWFIELDNAME are controls 101 and 103).
#pragma once

#include "dbclass/s_dbserver.h"
#include "platform/gui/dialog.h"

namespace korvex {

class FIELDCONFLICTDLG : public kx::gui::Dialog {
public:
    // INIT: the modal dialog of the owner from resource FIELDCONFLICTDLG,
    // then the controls' and the dialog's hyperlabels.
    explicit FIELDCONFLICTDLG(kx::gui::Window* owner);
    // The same from a template given (tests).
    FIELDCONFLICTDLG(kx::gui::Window* owner, const kx::res::DialogTemplate& tmpl);

    kx::gui::FixedText& ODCFIELDANDALIAS;  // the field
    kx::gui::Edit& ODCNEWFIELDNAME;        // the proposed name

private:
    void INIT();
};

// For the record the field specifications (DDFSPECS) stand on: the dialog
// with FIELD_NAME and the proposed name, FIELD_NALS, or "_" + FIELD_NAME
// when FIELD_NALS is empty (both cut of trailing blanks). The dialog comes
// from the resource, or from the template when one is given.
void DDCONFLICTCHANGENAME(kx::gui::Window* owner, S_DBSERVER& fieldSpecs,
                          const kx::res::DialogTemplate* tmpl = nullptr);

// Every DDFSPECS record from the first whose FIELD_NAME is a reserved word
// gets the dialog; the server goes back to the record it stood on.
void DDCONFLICTSEARCH(kx::gui::Window* owner, S_DBSERVER& fieldSpecs, const kx::res::DialogTemplate* tmpl = nullptr);

}  // namespace korvex
