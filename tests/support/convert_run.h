// A `korvex convert` run of an end-to-end test: the real program, headless,
// with drive T: on the test's directory and no KORVEX.INI; its transcript
// (and its answer script, when there is one) in a scratch directory.
#pragma once

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

#include <optional>
#include <string>
#include <vector>

namespace kxtest {

// Runs the program with `options` after the fixed ones and reads its
// transcript into `transcript`. `answers`, one per box as HeadlessSession
// takes them, become the --answers script; without them there is none.
inline ProgramResult runConvert(const std::string& korvex, const TempDir& driveT, const TempDir& scratch,
                                const std::vector<std::string>& options, Transcript& transcript,
                                const std::optional<std::vector<std::string>>& answers = std::nullopt) {
    std::vector<std::string> args = {
        "convert", "--ini", "none", "--drive", "T=" + driveT.str(), "--transcript", scratch / "t.jsonl"};
    if (answers) {
        std::string script;
        for (const auto& a : *answers) script += a + "\n";
        args.push_back("--answers");
        args.push_back(scratch.write("answers.txt", script));
    }
    args.insert(args.end(), options.begin(), options.end());
    ProgramResult result = runProgram(korvex, args, scratch);
    transcript = Transcript::read(scratch / "t.jsonl");
    return result;
}

}  // namespace kxtest
