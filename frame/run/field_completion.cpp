// The Conversion Parameters dialog completes itself as the user leaves a
// directory field: the input format is recognised from the dictionary
// directory, the Orvane Qarn prefixes are looked up beside the dictionary,
// and empty neighbouring directories take the directory just typed.
#include "frame/run/convert_dialog.h"

#include "frame/services/datasources.h"
#include "frame/services/paths.h"
#include "platform/dos/directory.h"
#include "platform/value/clipper.h"

#include <exception>

namespace korvex {
namespace {

// The input format number of Orvane Qarn, the first source of the list.
constexpr int kOrvaneFormat = 1;

// The directory text without trailing blanks and without one trailing "\",
// as the prefix searches join their patterns to it.
std::string withoutBackslash(const std::string& text) {
    std::string dir = kx::RTrim(text);
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

// The name of the first entry matching the pattern in the directory, or ""
// when nothing matches.
std::string firstMatch(const std::string& directory, const char* pattern) {
    std::vector<kx::dos::DirectoryEntry> entries = kx::dos::listDirectory(directory + pattern);
    return entries.empty() ? std::string() : entries.front().name;
}

// The number of the first source of the data-source list whose dictionary
// lies in the directory (ending in "\"), 0 when none's does.
int recognisingSource(const std::string& path) {
    const std::vector<KxDataSourcePtr>& sources = KXDSLIST();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        try {
            if (sources[i]->EXISTINDRIVEPATH(path) >= 1) return static_cast<int>(i) + 1;
        } catch (const std::exception&) {
            // A source that cannot tell (a file of the directory would not
            // open) has not recognised the directory: the next one is
            // asked, and the run's own checks say later what is wrong.
        }
    }
    return 0;
}

constexpr const char* kMenuPattern = "\\????_MNU.DBF";
constexpr const char* kDictionaryPattern = "\\???_DICT.DBF";

}  // namespace

void CONVERTPARAMETERSDLG::EDITFOCUSCHANGE(const kx::gui::FocusChangeEvent& event) {
    if (!event.gotFocus && event.control != nullptr) {
        const kx::gui::Control* left = event.control;
        auto prefix_missing = [this] { return fieldEmpty(OQMENUPREFIX.text()) || fieldEmpty(OQDICTPREFIX.text()); };
        if (left == &DRIVE_AND_DIRECTORY && !fieldEmpty(DRIVE_AND_DIRECTORY.text())) {
            if (ISDDCONVERSION()) {
                if (inputFormat() == 0) {
                    const std::string path = withBackslash(DRIVE_AND_DIRECTORY.text());
                    INPUT_FORMAT.setCurrentItemNo(recognisingSource(path));
                }
                if (inputFormat() == kOrvaneFormat && prefix_missing()) ORVANEPARAMSDEFAULT();
            }
            if (fieldEmpty(SOURCE_DRIVE_AND_DIRECTORY.text())) {
                SOURCE_DRIVE_AND_DIRECTORY.setText(DRIVE_AND_DIRECTORY.text());
            }
            if (fieldEmpty(INCLUDE_DRIVE_AND_DIRECTORY.text())) {
                INCLUDE_DRIVE_AND_DIRECTORY.setText(SOURCE_DRIVE_AND_DIRECTORY.text());
            }
        } else if (left == &SOURCE_DRIVE_AND_DIRECTORY && !fieldEmpty(SOURCE_DRIVE_AND_DIRECTORY.text())) {
            if (fieldEmpty(INCLUDE_DRIVE_AND_DIRECTORY.text())) {
                INCLUDE_DRIVE_AND_DIRECTORY.setText(SOURCE_DRIVE_AND_DIRECTORY.text());
            }
            if (inputFormat() == kOrvaneFormat && prefix_missing()) ORVANEPARAMSDEFAULT();
        } else if (left == &OUTPUTDRIVE_AND_DIRECTORY && !fieldEmpty(OUTPUTDRIVE_AND_DIRECTORY.text())) {
            if (fieldEmpty(GDDDRIVE_AND_DIRECTORY.text())) {
                GDDDRIVE_AND_DIRECTORY.setText(OUTPUTDRIVE_AND_DIRECTORY.text());
            }
        }
    }
    Dialog::focusChange(event);
}

void CONVERTPARAMETERSDLG::ORVANEPARAMSDEFAULT() {
    // The source directory is searched second, so that its files win.
    for (const kx::gui::Edit* field : {&DRIVE_AND_DIRECTORY, &SOURCE_DRIVE_AND_DIRECTORY}) {
        if (fieldEmpty(field->text())) continue;
        std::string dir = withoutBackslash(field->text());
        if (std::string menu = firstMatch(dir, kMenuPattern); !menu.empty()) OQMENUPREFIX.setText(kx::Left(menu, 4));
        if (std::string dict = firstMatch(dir, kDictionaryPattern); !dict.empty()) {
            OQDICTPREFIX.setText(kx::Left(dict, 3));
        }
    }
    // A dictionary kept one level below the application: the menu files
    // beside the sources name the source directory.
    if (fieldEmpty(SOURCE_DRIVE_AND_DIRECTORY.text()) && !fieldEmpty(DRIVE_AND_DIRECTORY.text())) {
        std::string dir = withoutBackslash(DRIVE_AND_DIRECTORY.text());
        auto cut = dir.rfind('\\');
        if (cut == std::string::npos) return;
        std::string parent = dir.substr(0, cut);
        if (std::string menu = firstMatch(parent, kMenuPattern); !menu.empty()) {
            OQMENUPREFIX.setText(kx::Left(menu, 4));
            // The parent of "C:\DICT" is the root "C:\", not "C:" (which
            // DOS reads as the drive's current directory).
            if (parent.empty() || parent.back() == ':') parent += '\\';
            SOURCE_DRIVE_AND_DIRECTORY.setText(parent);
        }
    }
}

}  // namespace korvex
