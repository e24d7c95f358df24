// CONVERTPARAMETERSDLG: the "Conversion Parameters" dialog window with its
// 44 controls, the completion of fields as the user leaves them, the help
// button, and the methods the run controller's checks use.
//
// The controls are members named as the template names them; the table
// below is the one list of them (template order), from which the members
// and their look-up are made.
#pragma once

#include "platform/gui/dialog.h"

#include <string>

namespace korvex {

// X(control class, name) for the controls of template CONVERTPARAMETERSDLG,
// in template order.
#define KORVEX_CONVERTPARAMETERSDLG_CONTROLS(X) \
    X(GroupBox, REPOSGROUPBOX)                  \
    X(CheckBox, IMPORTAPPLICATION)              \
    X(FixedText, THEFIXEDTEXT10)                \
    X(Edit, KXBASEAEFFILE)                      \
    X(GroupBox, THERADIOBUTTONGROUP1)           \
    X(RadioButton, RADIOBUTTON1)                \
    X(RadioButton, RADIOBUTTON2)                \
    X(RadioButton, RADIOBUTTON3)                \
    X(GroupBox, THERADIOBUTTONGROUP2)           \
    X(CheckBox, CONVERTCLASSES)                 \
    X(RadioButton, CONVERTDML)                  \
    X(RadioButton, NOCONVERTDML)                \
    X(RadioButton, CONVERTDMLONLY)              \
    X(FixedText, THEFIXEDTEXT1)                 \
    X(Edit, DRIVE_AND_DIRECTORY)                \
    X(FixedText, THEFIXEDTEXT8)                 \
    X(Edit, SOURCE_DRIVE_AND_DIRECTORY)         \
    X(GroupBox, THERADIOBUTTONGROUP3)           \
    X(FixedText, THEFIXEDTEXT9)                 \
    X(Edit, INCLUDE_DRIVE_AND_DIRECTORY)        \
    X(CheckBox, ALIASINFERENCING)               \
    X(FixedText, OUTPUTDDTEXT)                  \
    X(Edit, OUTPUTDRIVE_AND_DIRECTORY)          \
    X(RadioButton, WORKAREAREMOVE)              \
    X(RadioButton, WORKAREACOMMENT)             \
    X(FixedText, FIXEDTEXT7)                    \
    X(Edit, GDDDRIVE_AND_DIRECTORY)             \
    X(RadioButton, WORKAREALEAVE)               \
    X(CheckBox, ERASEGDD)                       \
    X(FixedText, THEFIXEDTEXT2)                 \
    X(GroupBox, CONVERTPARAMETERSDIALOG)        \
    X(GroupBox, THERADIOBUTTONGROUP4)           \
    X(ListBox, INPUT_FORMAT)                    \
    X(FixedText, FIXEDTEXT5)                    \
    X(RadioButton, DECLAREMOVE)                 \
    X(Edit, OQDICTPREFIX)                       \
    X(RadioButton, DECLAREREMOVE)               \
    X(RadioButton, DECLARECOMMENT)              \
    X(FixedText, FIXEDTEXT6)                    \
    X(RadioButton, DECLARELEAVE)                \
    X(Edit, OQMENUPREFIX)
// The three push buttons, last in the template (BEGINCONVERSION,
// CANCELBUTTON, CNVDLGHELPBUTTON), are not members: pressing one calls
// the method of the same name.

class CONVERTPARAMETERSDLG : public kx::gui::Dialog {
public:
    // INIT: the modeless dialog from its template, the input formats from
    // the data-source list, the radio-button groups, the prefix limits.
    explicit CONVERTPARAMETERSDLG(kx::gui::Window* owner);

#define KORVEX_DECLARE_CONTROL(type, name) kx::gui::type& name;
    KORVEX_CONVERTPARAMETERSDLG_CONTROLS(KORVEX_DECLARE_CONTROL)
#undef KORVEX_DECLARE_CONTROL

    // "&Cancel": tells the shell no dialog is open and destroys the dialog.
    virtual void CANCELBUTTON();
    // "&Begin Conversion": this class itself runs nothing.
    virtual void BEGINCONVERSION() {}
    // "&Help": the modal help dialog, without owner.
    void CNVDLGHELPBUTTON();

    // Leaving the dictionary, source or output field fills empty
    // neighbouring fields and recognises the dictionary's input format;
    // the event then goes on to the platform's dialog window.
    void EDITFOCUSCHANGE(const kx::gui::FocusChangeEvent& event);
    // Looks for the Orvane Qarn menu and dictionary prefixes in the
    // dictionary and source directories, and for the source directory one
    // level above the dictionary.
    void ORVANEPARAMSDEFAULT();

    // Checks of the run controller.
    // Empty edit: error box with the message; not a directory: error box
    // "<name> drive and/or path is invalid".
    bool DRIVEPATHVALID(const kx::gui::Edit& edit, const std::string& empty_message, const std::string& name = "");
    bool ISDDCONVERSION() const;
    bool ISSRCCONVERSION() const;
    // Asks "<dir> does not exist - create it now ?" and makes it on Yes.
    bool CANANDDOMAKEDIR(const std::string& directory);
    // 1, 0 or -1: whether the GDD tables exist in the effective GDD directory.
    int GDDEXIST(const std::string& dictionary_directory, const std::string& gdd_location);
    bool CHECKGDDEXIST(const std::string& dictionary_directory, const std::string& gdd_location, int& state,
                       int format);

    // The input format number: the current item of "Input Format", 0 for none.
    int inputFormat() const { return INPUT_FORMAT.currentItemNo(); }

protected:
    // A close request (Escape, the window manager's close, Alt+F4 on the
    // dialog) is the "&Cancel" button.
    bool queryClose() override;
    // Every focus change goes through EDITFOCUSCHANGE.
    void focusChange(const kx::gui::FocusChangeEvent& event) override { EDITFOCUSCHANGE(event); }
};

// A field's text counts as empty when it holds nothing but blanks (the
// platform's empty value): used by every check that asks for an entry.
bool fieldEmpty(const std::string& text);

// 1 for A: to 26 for Z: of the letter before the first ":", or of the
// current drive when the path has none; 0 for anything else.
int DRIVENUMBER(const std::string& path);

}  // namespace korvex
