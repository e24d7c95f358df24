// The headless installer's answer script (--answers FILE).
//
// One action a line; blank lines and lines starting with "#" are skipped.
//
//   dialog NAME          the following lines drive the next run of that
//                        dialog (SETUPDLG, PROGRESSDLG, OVERWRITEDLG, or
//                        its number 101, 104, 107)
//   disk LABEL=DIR       the disk labelled LABEL lies in the host directory
//                        DIR (relative to the working directory): when the
//                        installer asks for that disk, DIR becomes the
//                        current directory. Without these lines every disk
//                        is read where the script lies.
//   field CONTROL=TEXT   types TEXT into an edit field (or the edit field
//                        of a combo box: field SOURCEDRIVE=B:) and leaves it
//   select CONTROL=TEXT  selects the list item TEXT ("D:")
//   press BUTTON         presses a button, by name ("IDOK") or text ("OK",
//                        "Yes to &All"); a dialog ends when a button ends it
//   ok                   the answer to a box; every box of the installer
//                        has only an OK button, so these lines may be
//                        written to list the boxes and are otherwise skipped
//
// Controls are named as in tiverset.rc (INSTALLDIR, DESTDRIVE, ...) or by
// their numbers. Each run of a dialog takes the next block written for it;
// blocks for the same dialog are used in their order. A dialog without a
// block of its own is pressed to its default button when --yes is given
// and otherwise left alone: the set-up dialog then ends as closed (nothing
// is installed) and an overwrite question as "&No".
//
// The script is checked when it is read: unknown words, dialogs and
// controls give an AnswerError naming the line.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace kx::gui {
class Dialog;
}

namespace tiverset {

class AnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Action {
    int line = 0;
    std::string verb;  // "field", "select", "press"
    std::string control;
    std::string value;
};

struct DialogBlock {
    std::string dialog;  // the template's name, upper case
    std::vector<Action> actions;
};

class AnswerScript {
public:
    AnswerScript() = default;
    // Reads and checks a script; `where` names it in messages.
    static AnswerScript parse(const std::string& text, const std::string& where);
    static AnswerScript load(const std::string& hostPath);

    // The directories of the disks, by label, as the script names them.
    const std::vector<std::pair<std::string, std::string>>& disks() const { return disks_; }

    // The next unused block of that dialog, taken out; false when none is left.
    bool take(const std::string& dialogName, DialogBlock& block);

    // Carries out a block's actions on a running dialog. Throws AnswerError
    // when the dialog refuses one (an item that is not in the list).
    void apply(const DialogBlock& block, kx::gui::Dialog& dialog) const;

private:
    std::string where_;
    std::deque<DialogBlock> blocks_;
    std::vector<std::pair<std::string, std::string>> disks_;
};

}  // namespace tiverset
