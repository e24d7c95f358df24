// Fuzz target: any bytes as TIVERSET.TVS. The installer reads the token
// part and the profile part as it does at its start, then splits every
// entry of the file table and builds its target path and Program Manager
// command as the copy and the group do. A script is either read or
// refused with one of the installer's messages; nothing in it may crash
// or hang the installer.
#include "installer/copy.h"
#include "installer/progman.h"
#include "installer/script.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kxtest::ScratchDrive drive('F');
    drive.write(scriptName, std::string_view(reinterpret_cast<const char*>(data), size));

    InstallState state;
    state.scriptDirectory = drive.dos();
    state.windowsDirectory = "C:\\WINDOWS";
    readProfile(state);
    if (loadScript(state)) return 0;
    if (state.files.size() > size) kxtest::broken("more file entries than the script has bytes");

    state.sourceDrive = "A:";
    state.destinationDrive = "C:";
    state.installDirectory = state.defaultDirectory.substr(0, kInstallDirLimit);
    for (const std::string& text : state.files) {
        const auto entry = splitEntry(text);
        if (!entry) continue;
        std::string label;
        const std::string file = entryFile(state, entry->file, label);
        (void)targetPath(state, file);
        (void)STRIPPARENS(entry->file);
        if (entry->itemCommand != "~") (void)BUILDITEMCOMMAND(state, file, entry->itemCommand);
        (void)addItemCommand(state, *entry);
    }
    return 0;
}
