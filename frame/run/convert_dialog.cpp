// The Conversion Parameters dialog and the checks' helper methods.
#include "frame/run/convert_dialog.h"

#include "frame/run/check_messages.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/steps.h"
#include "frame/services/boxes.h"
#include "frame/services/datasources.h"
#include "frame/services/files.h"
#include "frame/services/paths.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/value/clipper.h"

namespace korvex {

// Makes one member initialiser per control: X(Edit, OQMENUPREFIX) becomes ",
// OQMENUPREFIX(get<kx::gui::Edit>("OQMENUPREFIX"))". The leading comma lets the list follow the
// Dialog base. The name serves as both member and look-up key, so it must match the template.
#define KORVEX_INIT_CONTROL(type, name) , name(get<kx::gui::type>(#name))

CONVERTPARAMETERSDLG::CONVERTPARAMETERSDLG(kx::gui::Window* owner)
    : Dialog(owner, "KORVEX", "CONVERTPARAMETERSDLG", false) KORVEX_CONVERTPARAMETERSDLG_CONTROLS(KORVEX_INIT_CONTROL) {
    setName("CONVERTPARAMETERSDLG");
    setCaption("Conversion Parameters");
    for (const KxDataSourcePtr& source : KXDSLIST()) INPUT_FORMAT.addItem(source->CAPTION());
    makeRadioGroup("THERADIOBUTTONGROUP1", {{"RADIOBUTTON1", "1"}, {"RADIOBUTTON2", "2"}, {"RADIOBUTTON3", "3"}});
    makeRadioGroup("THERADIOBUTTONGROUP2", {{"CONVERTDML", "1"}, {"NOCONVERTDML", "2"}, {"CONVERTDMLONLY", "3"}});
    makeRadioGroup("THERADIOBUTTONGROUP3", {{"WORKAREAREMOVE", "1"}, {"WORKAREACOMMENT", "2"}, {"WORKAREALEAVE", "3"}});
    makeRadioGroup("THERADIOBUTTONGROUP4",
                   {{"DECLAREMOVE", "1"}, {"DECLAREREMOVE", "2"}, {"DECLARECOMMENT", "3"}, {"DECLARELEAVE", "4"}});
    OQDICTPREFIX.setLimit(3);
    OQMENUPREFIX.setLimit(5);
    // Every control's hyperlabel: its name and the template's text, but
    // for the two that carry a caption of their own.
    for (const auto& control : controls()) control->setCaption(control->tmpl().text);
    FIXEDTEXT5.setCaption("3 letter prefix of data dictionary file (e.g. 'MOM')");
    INPUT_FORMAT.setCaption("Input Format");
    onButton("BEGINCONVERSION", [this] { BEGINCONVERSION(); });
    onButton("CANCELBUTTON", [this] { CANCELBUTTON(); });
    onButton("CNVDLGHELPBUTTON", [this] { CNVDLGHELPBUTTON(); });
}

#undef KORVEX_INIT_CONTROL

void CONVERTPARAMETERSDLG::CANCELBUTTON() {
    // Done before destroy(), so that the shell does not go on holding a dialog that is gone.
    POSTCONVERTPARAMETERSDIALOG(nullptr);
    destroy();
}

bool CONVERTPARAMETERSDLG::queryClose() {
    CANCELBUTTON();
    return false;  // gone already, or kept by a run under way
}

bool CONVERTPARAMETERSDLG::DRIVEPATHVALID(const kx::gui::Edit& edit, const std::string& empty_message,
                                          const std::string& name) {
    if (fieldEmpty(edit.text())) {
        S_ERROR(this, "Error", empty_message);
        return false;
    }
    if ((S_ISDIR)(edit.text()) == 0) {
        S_ERROR(this, "Error", name + checktext::kPathInvalid);
        return false;
    }
    return true;
}

bool CONVERTPARAMETERSDLG::ISDDCONVERSION() const { return RADIOBUTTON1.pressed() || RADIOBUTTON2.pressed(); }

// RADIOBUTTON1 counts in both tests: button 1 converts dictionary and source, 2 the dictionary
// only, 3 the source only.
bool CONVERTPARAMETERSDLG::ISSRCCONVERSION() const { return RADIOBUTTON1.pressed() || RADIOBUTTON3.pressed(); }

bool CONVERTPARAMETERSDLG::CANANDDOMAKEDIR(const std::string& directory) {
    if (!S_YESNO(this, "Question", directory + checktext::kCreateDirQuestion)) return false;
    int result = kx::dos::makeDirectory(directory);
    if (result == 0) return true;
    S_ERROR(this, "Error", checktext::kCreateDirError + std::to_string(result) + ")");
    return false;
}

int CONVERTPARAMETERSDLG::GDDEXIST(const std::string& dictionary_directory, const std::string& gdd_location) {
    // The GDD lies in its own location, or beside the dictionary when none
    // is given. (A directory typed with its "\" keeps just that one.)
    std::string effective = withBackslash(fieldEmpty(gdd_location) ? dictionary_directory : gdd_location);
    std::string driver = KXDSLIST().back()->SUSPECTEDRDD(effective);
    RunGdd& gdd = GDGDDATABASE(driver);
    gdd.setPath(effective);
    return gdd.CHECKTABLEEXIST();
}

bool CONVERTPARAMETERSDLG::CHECKGDDEXIST(const std::string& dictionary_directory, const std::string& gdd_location,
                                         int& state, int format) {
    state = GDDEXIST(dictionary_directory, gdd_location);
    const std::string& where = fieldEmpty(gdd_location) ? dictionary_directory : gdd_location;
    if (format == static_cast<int>(KXDSLIST().size())) {
        if (state == 0) {
            S_ERROR(this, "Error", checktext::kGddMissing + where);
            return false;
        }
        if (state == -1) {
            S_ERROR(this, "Error", checktext::kGddPartly + where + checktext::kGddPartlyEnd);
            return false;
        }
        return true;
    }
    if (state == 1) return S_YESNO(this, "Question", checktext::kGddExists + where + checktext::kGddOverwriteEnd);
    if (state == -1) return S_YESNO(this, "Question", checktext::kGddPartly + where + checktext::kGddOverwriteEnd);
    return true;
}

bool fieldEmpty(const std::string& text) { return kx::Empty(kx::Usual(text)); }

int DRIVENUMBER(const std::string& path) {
    char letter = 0;
    auto colon = path.find(':');
    if (colon == std::string::npos) {
        letter = kx::dos::currentDrive();
    } else if (colon > 0) {
        letter = path[colon - 1];
    }
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

}  // namespace korvex
