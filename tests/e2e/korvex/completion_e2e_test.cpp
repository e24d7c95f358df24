// End-to-end tests of the dialog's completion through `korvex convert`:
// each option is typed into its field and the field left, so the input
// format is recognised from the dictionary directory by the real
// dictionary sources, and the Orvane Qarn prefixes and source directory
// are found on disk. What the dialog chose shows in the check that stops
// the run, or in the KORVEX.INI that a run writes into its output.
#include "tests/support/convert_run.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Args = std::vector<std::string>;

class CompletionTest : public ::testing::Test {
protected:
    kxtest::ProgramResult convert(const Args& options) {
        Args args = {"--what", "dictionary", "--no-import"};
        args.insert(args.end(), options.begin(), options.end());
        return kxtest::runConvert(KORVEX_EXE, dir, scratch, args, transcript);
    }

    kxtest::TempDir dir;      // drive T:
    kxtest::TempDir scratch;  // transcript
    kxtest::Transcript transcript;
};

TEST_F(CompletionTest, CapellaDictionaryIsRecognisedWhenTheFieldIsLeft) {
    dir.write("DICT/DDFGETS.DBF", "");
    dir.mkdir("OUT");
    // the output first, and its GDD location emptied again, so that the
    // Capella DDE check on the GDD location is the one that stops the run
    auto result = convert({"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT", "--set", "GDDDRIVE_AND_DIRECTORY=", "--set",
                           "DRIVE_AND_DIRECTORY=T:\\DICT"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(
        transcript.boxTexts(),
        (std::vector<std::string>{"You must enter the temporary GDD drive and path for Capella DDE conversions"}));
}

TEST_F(CompletionTest, UnknownDictionaryLeavesTheFormatToTheUser) {
    dir.mkdir("DICT");
    dir.mkdir("OUT");
    auto result = convert({"--set", "DRIVE_AND_DIRECTORY=T:\\DICT", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(transcript.boxTexts(),
              (std::vector<std::string>{"You must enter an input format for conversions of dictionaries"}));
}

TEST_F(CompletionTest, OrvaneQarnPrefixesAndSourceDirectoryAreFoundAndSaved) {
    dir.write("APP/DICT/MOM_DICT.DBF", "");
    dir.write("APP/MOMA_MNU.DBF", "");
    dir.mkdir("OUT");
    convert({"--set", "DRIVE_AND_DIRECTORY=T:\\APP\\DICT", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"});
    // every check passed: the run wrote the values it used
    std::string ini = kxtest::readFile(dir / "OUT/KORVEX.INI");
    for (const char* line :
         {"Clipper Data Dictionary Path=T:\\APP\\DICT\r\n", "Clipper Source Path=T:\\APP\r\n",
          "Application Include Path=T:\\APP\r\n", "Location of conversion GDD=T:\\OUT\r\n", "Input Data Source=1\r\n",
          "Orvane Qarn Dictionary Prefix=MOM\r\n", "Orvane Qarn Menu Prefix=MOMA\r\n"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    }
}

}  // namespace
