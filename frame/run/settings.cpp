// The settings file KORVEX.INI: INIGET, INIWRITE and INITCONTROLS.
//
// Section "Conversion Parameters", keys in the order they are written.
// The FIELD-declarations choice is not stored; "OverWrite PRGs" is only
// read (by the check of programs already in the output directory).
#include "frame/run/convert_dialog_init.h"

#include "frame/services/files.h"
#include "frame/services/paths.h"
#include "frame/services/radio.h"
#include "platform/dos/profile.h"
#include "platform/value/clipper.h"

namespace korvex {
namespace {

// Moves the Conversion Parameters dialog's choices between its controls and one INI section. The
// constructor calls INITCONTROLS, which reads each key through INIGET with a default and sets the
// matching control; INIWRITE later stores the controls under the same key constants. The two
// directions may use different files: reading takes the SETTINGSSOURCE override or INIFILE under
// EXEDIR(), while writing puts INIFILE into the output directory.
constexpr const char* kSection = "Conversion Parameters";

namespace key {
constexpr const char* kImport = "Import Application";
constexpr const char* kBaseAef = "Base AEF For New App.";
constexpr const char* kEntities = "Entities to convert";
constexpr const char* kDictionary = "Clipper Data Dictionary Path";
constexpr const char* kSource = "Clipper Source Path";
constexpr const char* kInclude = "Application Include Path";
constexpr const char* kOutput = "Generated Code Destination";
constexpr const char* kGdd = "Location of conversion GDD";
constexpr const char* kFormat = "Input Data Source";
constexpr const char* kClasses = "Convert Classes";
constexpr const char* kDml = "Convert DML";
constexpr const char* kAliases = "Convert non-aliased DML";
constexpr const char* kWorkarea = "Workarea changes";
constexpr const char* kEraseGdd = "Erase conversion GDD";
constexpr const char* kDictPrefix = "Orvane Qarn Dictionary Prefix";
constexpr const char* kMenuPrefix = "Orvane Qarn Menu Prefix";
}  // namespace key

// Process-wide, so it also applies to dialogs built later. No value means EXEDIR() + INIFILE, an
// empty string means no file at all and defaults only, and other text is used as the file name.
std::optional<std::string> settings_source;

const char* yesNo(bool on) { return on ? "Yes" : "No"; }
bool isYes(const std::string& value) { return kx::Upper(value) == "YES"; }

}  // namespace

std::optional<std::string> settingsSource(std::optional<std::optional<std::string>> source) {
    std::optional<std::string> previous = settings_source;
    if (source) settings_source = *source;
    return previous;
}

CONVERTPARAMETERSDIALOGWITHINIT::CONVERTPARAMETERSDIALOGWITHINIT(kx::gui::Window* owner)
    : CONVERTPARAMETERSDLG(owner), INIFILE("KORVEX.INI") {
    // Needs the base class's controls and INIFILE, both ready once the initialiser list has run.
    INITCONTROLS();
}

std::string CONVERTPARAMETERSDIALOGWITHINIT::INIGET(const std::string& key, const std::string& defaultValue) const {
    std::string file = settings_source ? *settings_source : EXEDIR() + INIFILE;
    if (file.empty()) return kx::RTrim(defaultValue);
    // The value is read whole: a long directory is not cut short.
    std::string value = kx::dos::getProfileString(kSection, key, defaultValue, file);
    auto nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    return kx::RTrim(value);
}

void CONVERTPARAMETERSDIALOGWITHINIT::INITCONTROLS() {
    CHR2RADIOBUTTONS(INIGET(key::kEntities, "0"), RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3, &RADIOBUTTON1);
    CHR2RADIOBUTTONS(INIGET(key::kDml, "0"), CONVERTDML, NOCONVERTDML, CONVERTDMLONLY, &NOCONVERTDML);
    CHR2RADIOBUTTONS(INIGET(key::kWorkarea, "0"), WORKAREAREMOVE, WORKAREACOMMENT, WORKAREALEAVE, &WORKAREALEAVE);
    DECLAREMOVE.setPressed(true);
    IMPORTAPPLICATION.setChecked(isYes(INIGET(key::kImport, "Yes")));
    KXBASEAEFFILE.setText(kx::Upper(INIGET(key::kBaseAef, "KXBASE.AEF")));
    DRIVE_AND_DIRECTORY.setText(kx::Upper(INIGET(key::kDictionary, "")));
    SOURCE_DRIVE_AND_DIRECTORY.setText(kx::Upper(INIGET(key::kSource, "")));
    INCLUDE_DRIVE_AND_DIRECTORY.setText(kx::Upper(INIGET(key::kInclude, "")));
    OUTPUTDRIVE_AND_DIRECTORY.setText(kx::Upper(INIGET(key::kOutput, "")));
    GDDDRIVE_AND_DIRECTORY.setText(kx::Upper(INIGET(key::kGdd, "")));
    INPUT_FORMAT.setCurrentItemNo(static_cast<int>(kx::Val(INIGET(key::kFormat, "")).value));
    CONVERTCLASSES.setChecked(isYes(INIGET(key::kClasses, "Yes")));
    ALIASINFERENCING.setChecked(isYes(INIGET(key::kAliases, "NO")));
    ERASEGDD.setChecked(isYes(INIGET(key::kEraseGdd, "Yes")));
    OQDICTPREFIX.setText(kx::Upper(INIGET(key::kDictPrefix, "")));
    OQMENUPREFIX.setText(kx::Upper(INIGET(key::kMenuPrefix, "")));
}

void CONVERTPARAMETERSDIALOGWITHINIT::INIWRITE() {
    // The output directory as typed may carry trailing blanks: they must
    // not end up inside the file name.
    std::string file = joinPath(kx::RTrim(OUTPUTDRIVE_AND_DIRECTORY.text()), INIFILE);
    // The keys go to the file together, in one replacement of it.
    std::vector<kx::dos::ProfileEntry> entries;
    auto put = [&entries](const char* key, const std::string& value) { entries.push_back({key, value}); };
    put(key::kImport, yesNo(IMPORTAPPLICATION.checked()));
    put(key::kBaseAef, KXBASEAEFFILE.text());
    put(key::kEntities, RADIOBUTTONS2CHR(RADIOBUTTON1, RADIOBUTTON2, RADIOBUTTON3));
    put(key::kDictionary, DRIVE_AND_DIRECTORY.text());
    put(key::kSource, SOURCE_DRIVE_AND_DIRECTORY.text());
    put(key::kInclude, INCLUDE_DRIVE_AND_DIRECTORY.text());
    put(key::kOutput, OUTPUTDRIVE_AND_DIRECTORY.text());
    put(key::kGdd, GDDDRIVE_AND_DIRECTORY.text());
    put(key::kFormat, std::to_string(INPUT_FORMAT.currentItemNo()));
    put(key::kClasses, yesNo(CONVERTCLASSES.checked()));
    put(key::kDml, RADIOBUTTONS2CHR(CONVERTDML, NOCONVERTDML, CONVERTDMLONLY));
    put(key::kAliases, yesNo(ALIASINFERENCING.checked()));
    put(key::kWorkarea, RADIOBUTTONS2CHR(WORKAREAREMOVE, WORKAREACOMMENT, WORKAREALEAVE));
    put(key::kEraseGdd, yesNo(ERASEGDD.checked()));
    put(key::kDictPrefix, OQDICTPREFIX.text());
    put(key::kMenuPrefix, OQMENUPREFIX.text());
    // A file that cannot be written is not reported here: the run fails
    // soon after, when it creates its report files.
    kx::dos::writeProfileStrings(kSection, entries, file);
}

}  // namespace korvex
