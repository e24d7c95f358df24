// The copy dialog and the copy of the file table.
#include "installer/copy.h"

#include <cstdio>

#include "installer/install.h"
#include "installer/messages.h"
#include "platform/dos/directory.h"
#include "platform/dos/disk.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/winsvc/lz.h"

namespace korvex {

namespace {

using kx::gui::Application;

constexpr std::int64_t kBlockSize = 4096;

// Overwrite question results: the ids of its buttons, 0 when closed.
constexpr int kOverwriteYes = 101;
constexpr int kOverwriteAll = 102;
constexpr int kOverwriteCancel = 104;

int driveNumber(const std::string& drive) {
    if (drive.empty()) return -1;
    char letter = drive[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return -1;
    return letter - 'A' + 1;
}

std::optional<std::uint64_t> driveFree(const std::string& drive) {
    int number = driveNumber(drive);
    if (number < 0) return std::nullopt;
    return kx::dos::diskFree(number);
}

// The overwrite question (OVERWRITEDLG, 107): ends with the id of the
// button pressed.
class OVERWRITEDLG : public kx::gui::Dialog {
public:
    OVERWRITEDLG(kx::gui::Window* owner, const std::string& target) : Dialog(owner, "TIVERSET", "OVERWRITEDLG", true) {
        get<kx::gui::FixedText>("TARGETPATH").setText(target);
    }

protected:
    void buttonClick(kx::gui::PushButton& button) override {
        endDialog(button.id());
        Dialog::buttonClick(button);
    }
};

class ProgressDialog : public kx::gui::Dialog {
public:
    ProgressDialog(kx::gui::Window* owner, InstallState& state)
        : Dialog(owner, "TIVERSET", "PROGRESSDLG", true), state_(state) {
        setCentred(true);
        setTranscribeTexts(true);
        state_.copyOk = true;
        state_.cancel = false;
        std::weak_ptr<bool> alive = aliveToken();
        Application::instance().post([this, alive] {
            if (!alive.expired() && !ended()) begin();
        });
    }

protected:
    void buttonClick(kx::gui::PushButton& button) override {
        if (button.id() == 2) state_.cancel = true;  // the copy notices it after its block
        Dialog::buttonClick(button);
    }
    bool queryClose() override {
        endInstall(state_, false);
        return Dialog::queryClose();
    }

private:
    void begin();
    bool checkSource();
    bool checkSpace();
    bool makeInstallDirectory();
    void copyEntry(std::size_t n);
    bool copyFile(const std::string& source, const std::string& target);
    void failCopy();
    void bar(const char* control, std::uint64_t done, std::uint64_t total) {
        get<kx::gui::FixedText>(control).setBar(done, total, progressText(done, total));
    }
    void show(const char* control, const std::string& text) { get<kx::gui::Edit>(control).setText(text); }

    InstallState& state_;
};

void ProgressDialog::begin() {
    Application::instance().setPointer(kx::gui::Pointer::hourglass);
    if (!checkSource() || !checkSpace() || !makeInstallDirectory()) {
        endDialog(0);
        return;
    }
    bar("FILEBAR", 0, 0);
    bar("ALLBAR", 0, 0);
    // Going back to the first disk finds it where the script was read.
    if (!state_.diskDirectories.empty())
        state_.diskDirectories.try_emplace(state_.lastDiskLabel, state_.scriptDirectory);
    for (std::size_t n = 1; n <= state_.files.size() && !state_.cancel && !state_.ended; ++n) {
        copyEntry(n);
        if (state_.ended) break;
        if (!state_.copyOk) {
            show("COPYFROM", state_.endStatus == 1 ? "Installation CANCELED.." : "Installation FAILED..");
            break;
        }
    }
    Application::instance().setPointer(kx::gui::Pointer::arrow);
    endDialog(0);
}

bool ProgressDialog::checkSource() {
    if (driveFree(state_.sourceDrive)) return true;
    showMessage(Msg::SourceDisk, {state_.sourceDrive}, this);
    if (driveFree(state_.sourceDrive)) return true;
    showMessage(Msg::SourceDiskAgain, {}, this);
    state_.cancel = true;
    state_.endStatus = 0;
    return false;
}

bool ProgressDialog::checkSpace() {
    if (!state_.spaceRequiredGiven) return true;
    std::optional<std::uint64_t> free = driveFree(state_.destinationDrive);
    if (!free) {
        showMessage(Msg::FreeSpace, {}, this);
        endInstall(state_, true);
        return false;
    }
    if (1000.0 * state_.requiredSpace > static_cast<double>(*free)) {
        char kilobytes[64];
        std::snprintf(kilobytes, sizeof kilobytes, "%.2f", static_cast<double>(*free) * 0.001);
        showMessage(Msg::NoSpace, {state_.destinationDrive, kilobytes}, this);
        state_.cancel = true;
        state_.endStatus = 0;
        return false;
    }
    return true;
}

bool ProgressDialog::makeInstallDirectory() {
    std::string directory = state_.destinationDrive + "\\" + state_.installDirectory;
    show("COPYTO", "Creating Directory: " + directory);
    // A destination that names no drive would put the files beside the
    // distribution's own.
    int error = driveNumber(state_.destinationDrive) < 0 || state_.destinationDrive.size() != 2 ||
                        state_.destinationDrive[1] != ':'
                    ? kx::dos::error::invalid_drive
                    : makeDirs(directory);
    if (error == 0) return true;
    showMessage(Msg::MakeDirectory, {kx::dos::dosErrorText(error), directory}, this);
    endInstall(state_, true);
    return false;
}

void ProgressDialog::copyEntry(std::size_t n) {
    bar("ALLBAR", n, state_.files.size());
    bar("FILEBAR", 0, 0);

    std::optional<FileEntry> entry = splitEntry(state_.files[n - 1]);
    if (!entry) {
        showMessage(Msg::FileList, {}, this);
        endInstall(state_, true);
        return;
    }
    std::string label;
    std::string file = entryFile(state_, entry->file, label);
    if (!staysInside(file)) {
        showMessage(Msg::FileList, {}, this);
        endInstall(state_, true);
        return;
    }
    if (!label.empty() && label != state_.lastDiskLabel) {
        state_.lastDiskLabel = label;
        showMessage(Msg::InsertDisk, {label}, this);
        if (auto disk = state_.diskDirectories.find(label); disk != state_.diskDirectories.end())
            state_.scriptDirectory = disk->second;
    }
    std::string target = targetPath(state_, file);

    // The source: the file itself, or its compressed variant with the last
    // character of the name replaced by "~" or "$".
    std::string source = state_.scriptDirectory + file;
    bool found = kx::dos::fileExists(source);
    for (char mark : {'~', '$'}) {
        if (found) break;
        std::string variant = source;
        variant.back() = mark;
        if (kx::dos::fileExists(variant)) {
            source = variant;
            found = true;
            state_.sourceCompressed = true;
        }
    }
    if (!found) showMessage(Msg::NoSourceFile, {file}, this);

    show("COPYFROM", source + (state_.sourceCompressed ? " (decompressing...)" : ""));
    show("COPYTO", target);

    bool copy = true;
    if (kx::dos::fileExists(target) && state_.askBeforeOverwrite) {
        OVERWRITEDLG question(this, target);
        int answer = question.showModal();
        if (answer == kOverwriteAll) state_.askBeforeOverwrite = false;
        if (answer == kOverwriteCancel) {
            state_.copyOk = false;
            state_.cancel = true;
        }
        copy = answer == kOverwriteYes || answer == kOverwriteAll;
    }
    if (copy && !copyFile(source, target)) failCopy();
    state_.sourceCompressed = false;
}

void ProgressDialog::failCopy() {
    state_.copyOk = false;
    state_.cancel = true;
    state_.endStatus = 0;
}

bool ProgressDialog::copyFile(const std::string& source, const std::string& target) {
    MAKETARGETDIRS(target);
    Application::instance().processOne();
    Application::instance().setPointer(kx::gui::Pointer::hourglass);

    kx::winsvc::LzFile in;
    if (!in.open(source)) {
        showMessage(Msg::OpenSource, {source}, this);
        return false;
    }
    std::uint64_t total = static_cast<std::uint64_t>(in.size());
    std::string temporary = temporaryPath(target);
    kx::dos::Handle out = kx::dos::fileCreate(temporary);
    if (out < 0) {
        showMessage(Msg::OpenTarget, {target}, this);
        return false;
    }

    bool ok = true;
    bool canceled = false;
    std::uint64_t written = 0;
    char block[kBlockSize];
    for (;;) {
        std::int64_t n = in.read(block, kBlockSize);
        if (n < 0) {
            showMessage(Msg::ReadError, {std::to_string(n), source}, this);
            ok = false;
            break;
        }
        if (kx::dos::fileWrite(out, std::string_view(block, static_cast<std::size_t>(n))) != n) {
            showMessage(Msg::WriteError, {source}, this);
            ok = false;
            break;
        }
        written += static_cast<std::uint64_t>(n);
        bar("FILEBAR", written, total);
        Application::instance().processOne();
        if (n < kBlockSize) break;
        if (state_.cancel) {
            canceled = true;
            break;
        }
    }
    if (!kx::dos::fileClose(out) && ok && !canceled) {
        showMessage(Msg::WriteError, {source}, this);
        ok = false;
    }
    // Only a complete copy takes the place of the target.
    if (ok && !canceled && !kx::dos::fileReplace(temporary, target)) {
        showMessage(Msg::WriteError, {source}, this);
        ok = false;
    }
    if (!ok || canceled) kx::dos::fileErase(temporary);
    // A Cancel while the file was copied is no failure of the copy.
    return ok;
}

}  // namespace

std::optional<FileEntry> splitEntry(const std::string& entry) {
    std::string fields[5];
    std::size_t start = 0;
    for (int i = 0; i < 5 && start <= entry.size(); ++i) {
        std::size_t bar = entry.find('|', start);
        fields[i] = entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (fields[0].empty()) return std::nullopt;
    return FileEntry{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::string STRIPPARENS(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '(') {
            std::size_t close = name.find(')', i);
            if (close == std::string::npos) break;  // an open group runs to the end
            i = close;
            continue;
        }
        out += name[i];
    }
    return out;
}

std::string entryFile(InstallState& state, const std::string& file, std::string& label) {
    std::string name = file;
    state.windowsDirEntry = name.find("(w)") != std::string::npos || name.find("(W)") != std::string::npos;
    if (state.windowsDirEntry) name = STRIPPARENS(name);
    label.clear();
    if (std::size_t colon = name.find(':'); colon != std::string::npos) {
        label = name.substr(0, colon);
        name = name.substr(colon + 1);
    }
    return name;
}

bool staysInside(const std::string& file) {
    if (file.find(':') != std::string::npos) return false;
    for (std::size_t start = 0; start <= file.size();) {
        std::size_t end = file.find_first_of("\\/", start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string temporaryPath(const std::string& targetPath) {
    std::size_t last = targetPath.find_last_of("\\/");
    std::string directory = last == std::string::npos ? std::string() : targetPath.substr(0, last + 1);
    std::string path;
    for (int n = 0; n < 100000; ++n) {
        path = directory + "~TVS" + std::to_string(n) + ".TMP";
        if (!kx::dos::fileExists(path)) break;
    }
    return path;
}

std::string targetPath(const InstallState& state, const std::string& file) {
    if (state.windowsDirEntry) return state.windowsDirectory + "\\" + file;
    return state.destinationDrive + "\\" + state.installDirectory + "\\" + file;
}

std::string progressText(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return "0%";
    if (done > total) done = total;
    return std::to_string(done * 100 / total) + "%";
}

int makeDirs(const std::string& dosDirectory) {
    std::string path = dosDirectory;
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    int error = 0;
    for (std::size_t i = 3; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        std::string prefix = path.substr(0, i);
        if (prefix.size() <= 3 || kx::dos::isDirectory(prefix)) continue;
        error = kx::dos::makeDirectory(prefix);
        if (error != 0 && kx::dos::isDirectory(prefix)) error = 0;
        if (error != 0) return error;
    }
    return kx::dos::isDirectory(path) || path.size() <= 3 ? 0 : kx::dos::error::path_not_found;
}

void MAKETARGETDIRS(const std::string& targetPath) {
    std::size_t last = targetPath.find_last_of("\\/");
    if (last != std::string::npos) makeDirs(targetPath.substr(0, last));
}

void DOPROGRESS(InstallState& state, kx::gui::Window& owner) {
    ProgressDialog dialog(&owner, state);
    dialog.showModal();
}

}  // namespace korvex
