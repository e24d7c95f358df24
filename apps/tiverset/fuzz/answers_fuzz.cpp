// Fuzz target: any bytes as the answer script of `tiverset --headless
// --answers`. The script is read and checked as the installer reads it;
// a script that passes is carried out block by block on the installer's
// three dialogs, made from their templates. Every fault of the script ends
// in an AnswerError that names its line, never in a crash.
#include "apps/tiverset/answers.h"

#include "platform/gui/dialog.h"
#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (kxtest::startQuietGui(), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    tiverset::AnswerScript answers;
    try {
        answers = tiverset::AnswerScript::parse(text, "ANSWERS");
    } catch (const tiverset::AnswerError& e) {
        if (std::string_view(e.what()).substr(0, 8) != "ANSWERS:") kxtest::broken("an answer error without its line");
        return 0;
    }
    for (const char* name : {"SETUPDLG", "PROGRESSDLG", "OVERWRITEDLG"}) {
        tiverset::DialogBlock block;
        while (answers.take(name, block)) {
            kx::gui::Dialog dialog(nullptr, "TIVERSET", name, false);
            try {
                answers.apply(block, dialog);
            } catch (const tiverset::AnswerError&) {}
        }
    }
    return 0;
}
