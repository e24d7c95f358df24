// Every box the installer shows: its text, caption and icon, in one table.
//
// A text may hold "%s" places that the caller fills, in order, with a path,
// a drive or a number (showMessage). Texts and captions are the installer's
// own, spelled as it has always spelled them.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/types.h"

namespace kx::gui {
class Window;
}

namespace korvex {

enum class Msg {
    ScriptNotFound,
    ScriptNotOpened,
    ScriptVersion,
    FileCount,
    FileList,
    InstallCompleted,
    InstallCanceled,
    InstallFailed,
    SourceDisk,
    SourceDiskAgain,
    FreeSpace,
    NoSpace,
    MakeDirectory,
    InsertDisk,
    NoSourceFile,
    OpenSource,
    OpenTarget,
    ReadError,
    WriteError,
    ProgmanConnect,
    ProgmanItem,
};

struct MESSAGE {
    Msg id;
    kx::gui::BoxIcon icon;  // none: a plain box with an OK button
    const char* caption;    // "%s": the caption is filled like the text, after it
    const char* text;
};

const MESSAGE& messageOf(Msg id);

// The text (and caption) of a message with its places filled in order.
std::string messageText(Msg id, const std::vector<std::string>& fill = {});

// Shows a message of the table in a box with an OK button; the caption's
// places take the fill texts left over after the text's.
void showMessage(Msg id, const std::vector<std::string>& fill = {}, kx::gui::Window* owner = nullptr);

}  // namespace korvex
