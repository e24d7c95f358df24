// FIELDCONFLICTDLG, DDCONFLICTCHANGENAME and DDCONFLICTSEARCH.
#include "generator/field_conflict.h"

#include "generator/gdd_walk.h"
#include "generator/reserved_words.h"
#include "platform/resources/embedded.h"
#include "platform/value/clipper.h"

namespace korvex {
namespace {

// Searches the field specifications for names that are reserved words and shows a modal dialog
// with a proposed new name for each one found. The search moves the server, and the dialog step
// reads whatever record is current, so the two work through the server's position. The dialog
// template comes from the caller or, when that is null, from the embedded script.
const kx::res::DialogTemplate& resource() {
    const kx::res::DialogTemplate* tmpl = kx::res::script("KORVEX").dialog("FIELDCONFLICTDLG");
    if (tmpl == nullptr) throw std::out_of_range("The resource script KORVEX has no dialog FIELDCONFLICTDLG");
    return *tmpl;
}

}  // namespace

FIELDCONFLICTDLG::FIELDCONFLICTDLG(kx::gui::Window* owner) : FIELDCONFLICTDLG(owner, resource()) {}

// Both control references are bound before INIT runs, because INIT sets captions through them.
FIELDCONFLICTDLG::FIELDCONFLICTDLG(kx::gui::Window* owner, const kx::res::DialogTemplate& tmpl)
    : kx::gui::Dialog(owner, tmpl, true), ODCFIELDANDALIAS(get<kx::gui::FixedText>("101")),
      ODCNEWFIELDNAME(get<kx::gui::Edit>("103")) {
    INIT();
}

void FIELDCONFLICTDLG::INIT() {
    // The controls in id order, each with its hyperlabel caption, then the
    // dialog's own hyperlabel.
    get<kx::gui::FixedText>("100").setCaption("The following field conflicts with a VO reserved word:");
    ODCFIELDANDALIAS.setCaption("");
    get<kx::gui::FixedText>("102").setCaption("Change the name of this field to:");
    ODCNEWFIELDNAME.setCaption("");
    setName("FIELDCONFLICTDLG");
    setCaption("FieldName Conflict");
}

void DDCONFLICTCHANGENAME(kx::gui::Window* owner, S_DBSERVER& fieldSpecs, const kx::res::DialogTemplate* tmpl) {
    const std::string name = kx::RTrim(fieldSpecs.server().fieldGet("FIELD_NAME").textOr(""));
    std::string proposed = kx::RTrim(fieldSpecs.server().fieldGet("FIELD_NALS").textOr(""));
    // Without a stored alias the proposal is the name after an underscore: DATE gives _DATE.
    if (proposed.empty()) proposed = "_" + name;
    FIELDCONFLICTDLG dialog(owner, tmpl ? *tmpl : resource());
    dialog.ODCFIELDANDALIAS.setText(name);
    dialog.ODCNEWFIELDNAME.setText(proposed);
    dialog.showModal();
}

void DDCONFLICTSEARCH(kx::gui::Window* owner, S_DBSERVER& fieldSpecs, const kx::res::DialogTemplate* tmpl) {
    // Noted before goTop moves the server, so that the caller's record can be made current again
    // at the end.
    const long record = fieldSpecs.server().recNo();
    fieldSpecs.server().goTop();
    GddWalk walk(fieldSpecs);
    while (!fieldSpecs.server().eof()) {
        if (ISRESERVEDWORD(fieldSpecs.server().fieldGet("FIELD_NAME").textOr("")))
            DDCONFLICTCHANGENAME(owner, fieldSpecs, tmpl);
        if (!walk.next()) break;
    }
    fieldSpecs.server().goTo(record);
}

}  // namespace korvex
