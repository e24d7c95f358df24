// The run controller's checks, in their fixed order. The first that fails,
// or the first question answered No, shows its box and stops; nothing of
// the run has started then.
#include "frame/run/check_messages.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/same_directory.h"
#include "frame/run/steps.h"
#include "frame/services/boxes.h"
#include "frame/services/datasources.h"
#include "frame/services/files.h"
#include "frame/services/paths.h"
#include "platform/dos/directory.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/value/clipper.h"

namespace korvex {

using namespace checktext;

namespace {

// An Orvane Qarn prefix: 1 to `longest` characters that may stand in a DOS
// file name, so that prefix + "_DICT" and the like name files of the
// dictionary's own directory.
bool orvanePrefixValid(const std::string& prefix, int longest) {
    return !prefix.empty() && prefix.size() <= std::size_t(longest) && prefix.find('.') == std::string::npos &&
           kx::dos::isDosName(prefix);
}

}  // namespace

bool CONVERTPARAMETERSDIALOGWITHINIT::checkParameters(int& gdd_state) {
    const bool dictionary = ISDDCONVERSION();
    const bool source = ISSRCCONVERSION();
    const bool import = IMPORTAPPLICATION.checked();
    const int format = inputFormat();
    const int sources = static_cast<int>(KXDSLIST().size());
    const std::string& output = OUTPUTDRIVE_AND_DIRECTORY.text();
    const std::string& base_aef = KXBASEAEFFILE.text();
    auto error = [this](const std::string& text) {
        S_ERROR(this, "Error", text);
        return false;
    };
    auto ask = [this](const std::string& text, const char* caption = "Question") {
        return S_YESNO(this, caption, text);
    };

    // The input directories.
    if (dictionary && !DRIVEPATHVALID(DRIVE_AND_DIRECTORY, kDictionaryEmpty, kDictionaryName)) return false;
    if (source && !DRIVEPATHVALID(SOURCE_DRIVE_AND_DIRECTORY, kSourceEmpty, kSourceName)) return false;
    if (source && !DRIVEPATHVALID(INCLUDE_DRIVE_AND_DIRECTORY, kIncludeEmpty, kIncludeName)) return false;
    // The output directory, made on request.
    if (fieldEmpty(output)) return error(kOutputEmpty);
    if ((S_ISDIR)(output) != 1 && !CANANDDOMAKEDIR(output)) return false;
    // The output directory is this run's until it ends: a second run into
    // it would write over this one's files. (A directory that cannot be
    // held at all, on a file system without locks, is used without.)
    {
        int lock_error = 0;
        output_lock_ = kx::dos::DirectoryLock::acquire(output, &lock_error);
        if (!output_lock_ && lock_error == kx::dos::error::sharing_violation) {
            return error(kx::RTrim(output) + kOutputInUse);
        }
    }
    // The output must not be an input. The texts are compared as they
    // stand; and since "C:\SRC" and "C:\SRC\" (or an include directory
    // equal to the output) would let the run truncate the user's files,
    // the directories are also compared on disk.
    {
        const std::string out = kx::RTrim(output);
        const std::string dict_dir = kx::RTrim(DRIVE_AND_DIRECTORY.text());
        const std::string src_dir = kx::RTrim(SOURCE_DRIVE_AND_DIRECTORY.text());
        const std::string inc_dir = kx::RTrim(INCLUDE_DRIVE_AND_DIRECTORY.text());
        if (dict_dir == out || src_dir == out) return error(kOutputIsInput);
        if (sameDirectory(dict_dir, out) || sameDirectory(src_dir, out) || sameDirectory(inc_dir, out)) {
            return error(kOutputIsInput);
        }
    }
    // The dictionary's format (with the Orvane Qarn prefixes) and the GDD
    // location.
    if (dictionary && format == 0) return error(kFormatMissing);
    if (dictionary && format == 1 && (fieldEmpty(OQMENUPREFIX.text()) || fieldEmpty(OQDICTPREFIX.text()))) {
        return error(kOrvanePrefixes);
    }
    if (dictionary && format == 1 && !orvanePrefixValid(OQDICTPREFIX.text(), kDictPrefixMax)) {
        return error(kDictPrefixInvalid);
    }
    if (dictionary && format == 1 && !orvanePrefixValid(OQMENUPREFIX.text(), kMenuPrefixMax)) {
        return error(kMenuPrefixInvalid);
    }
    if (dictionary && format == 2 && !DRIVEPATHVALID(GDDDRIVE_AND_DIRECTORY, kCapellaGddEmpty, kGddName)) {
        return false;
    }
    if (dictionary && !fieldEmpty(GDDDRIVE_AND_DIRECTORY.text()) &&
        !DRIVEPATHVALID(GDDDRIVE_AND_DIRECTORY, kGddInvalid, kGddName)) {
        return false;
    }
    if (dictionary && format == 2) {
        // The GDD would be written over the Capella dictionary's own
        // DDFIELDS tables: refuse the same directory spelled otherwise too.
        const std::string dict_dir = kx::RTrim(DRIVE_AND_DIRECTORY.text());
        const std::string gdd_dir = kx::RTrim(GDDDRIVE_AND_DIRECTORY.text());
        if (dict_dir == gdd_dir || sameDirectory(dict_dir, gdd_dir)) return error(kCapellaGddIsInput);
    }
    // The import: the repository free, the base export file found and
    // fit, and a word of warning for a Zachary application.
    if (import && ISVORUNNING()) return error(kVoRunning);
    if (import && fieldEmpty(base_aef) && !ask(kNoBaseAef)) return false;
    if (import && !fieldEmpty(base_aef) && REPOSAEFFILE(base_aef).empty()) return error(base_aef + kAefMissing);
    if (import && kx::Right(REPOSAEFFILE(base_aef), 10) == kKorvexAefName && !ask(kKorvexAefQuestion)) return false;
    if (import && !fieldEmpty(base_aef) && !REPOSISAEF(REPOSAEFFILE(base_aef)) && !ask(base_aef + kNotAnAef)) {
        return false;
    }
    if (RADIOBUTTON1.pressed() && format == 3 && import && !ask(kZacharyImport)) return false;
    // The dictionary must be there.
    if (dictionary) {
        bool present = format >= 1 && format <= sources &&
                       KXDSLIST()[format - 1]->EXISTINDRIVEPATH(DRIVE_AND_DIRECTORY.text()) >= 1;
        if (!present) return error(kDictionaryMissing);
    }
    // Programs already in the output directory. One separator between
    // the directory and the pattern, also for a root directory.
    if (kx::dos::directoryHasMatch(joinPath(kx::RTrim(output), "*.PRG")) &&
        kx::Upper(INIGET("OverWrite PRGs", "No")) != "YES" && !ask(kOverwritePrgs)) {
        return false;
    }
    // What a dictionary conversion needs: file handles, the GDD's state,
    // a word before erasing a GDD that is the input, disk space.
    if (dictionary) {
        int free_handles = S_FHANDLESFREE();
        if (free_handles < kHandlesNeeded) {
            return error(kHandlesFew + std::to_string(free_handles) + kHandlesFewEnd);
        }
    }
    if (dictionary && !CHECKGDDEXIST(kx::RTrim(DRIVE_AND_DIRECTORY.text()), kx::RTrim(GDDDRIVE_AND_DIRECTORY.text()),
                                     gdd_state, format)) {
        return false;
    }
    if (dictionary && format == sources && ERASEGDD.checked() && !ask(kGddWillBeErased, kWarningCaption)) {
        return false;
    }
    if (dictionary && gdd_state == 0) {
        std::uint64_t free_bytes = kx::dos::diskFree(DRIVENUMBER(output)).value_or(0);
        if (free_bytes < kBytesNeeded) return error(kDiskSpace + std::to_string(free_bytes) + kDiskSpaceEnd);
    }
    // The run's own files must not be one of its inputs (a link there to
    // a program would have the log written into the program). (An earlier
    // KORVEX.UDC is erased before the run writes its own, never written
    // through.)
    collectInputs();
    for (const char* own : {"KORVEX.INI", "KORVEX.RPT", "KORVEX.LOG"}) {
        const std::string path = joinPath(kx::RTrim(output), own);
        if (inputs_->contains(path)) return error(outputIsInputMessage(path));
    }
    return true;
}

void CONVERTPARAMETERSDIALOGWITHINIT::collectInputs() {
    inputs_ = std::make_unique<InputFiles>();
    if (ISSRCCONVERSION()) {
        const std::string source = kx::RTrim(SOURCE_DRIVE_AND_DIRECTORY.text());
        const std::string include = kx::RTrim(INCLUDE_DRIVE_AND_DIRECTORY.text());
        inputs_->addListing(joinPath(source, "*.PRG"));
        inputs_->addListing(joinPath(include.empty() ? source : include, "*.CH"));
    }
    if (ISDDCONVERSION()) {
        const std::string dictionary = kx::RTrim(DRIVE_AND_DIRECTORY.text());
        for (const char* pattern : {"*.DBF", "*.DBT", "*.FPT"}) inputs_->addListing(joinPath(dictionary, pattern));
        // A GDD beside the dictionary is written by the run, unless it is
        // the input itself.
        if (inputFormat() != static_cast<int>(KXDSLIST().size())) {
            for (const std::string& file : GDGDDATABASE().files()) inputs_->remove(file);
        }
    }
}

}  // namespace korvex
