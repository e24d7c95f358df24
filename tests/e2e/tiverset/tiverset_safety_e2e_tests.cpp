// End to end: what a damaged or hostile distribution cannot do to the
// installer, and what the copy dialog tells on the way. Compressed files
// are made by Debian's mscompress; drive D: is the destination.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/e2e/tiverset/tiverset_run.h"
#include "tests/support/run_program.h"

namespace kxtest {

namespace {

namespace fs = std::filesystem;

const Box fileList{"error", "ERROR", "Error decoding file list. Cannot continue."};

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

// Every file below the directory, but the run's own records.
std::set<fs::path> filesBelow(const fs::path& dir) {
    std::set<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().parent_path() != dir) out.insert(entry.path());
    return out;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    if (fs::exists(dir))
        for (const auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename().string());
    return out;
}

// A compressed file cut short fails with the read error, whichever block
// the cut falls in; the file it was to replace stays as it was, and no
// temporary is left behind. The whole file replaces it byte for byte.
TEST(TiversetDamage, CutCompressedFileIsAReadErrorAndTheOldFileStays) {
    const std::string bytes = randomBytes(9000, 7) + std::string(7000, 'k') + randomBytes(300, 8);
    struct Case {
        const char* name;
        double keep;  // the part of the compressed file kept; 1 for all of it
        bool oldFile;
    };
    const Case cases[] = {
        {"whole file over an old one", 1, true},
        {"cut in the middle over an old one", 0.5, true},
        {"cut just before the end over an old one", 0.995, true},
        {"cut without an old file", 0.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        std::optional<std::string> packed = d.compressed(bytes);
        if (!packed) GTEST_SKIP() << "mscompress is not installed";
        d.script("V3 T1 T2 KORVEX . AF GO 2 BIG.BIN|b|~|~|N A.TXT|a|~|~|N\r\n");
        d.put("BIG.BI~", packed->substr(0, static_cast<std::size_t>(c.keep * static_cast<double>(packed->size()))));
        d.put("A.TXT", "a");
        d.recorder("GO", "ran");
        if (c.oldFile) kxtest::writeFile(d.dest() / "APP" / "BIG.BIN", "the old contents");
        RunResult run = runTiverset(d, installTo("APP") + "dialog OVERWRITEDLG\npress &Yes\n");
        if (c.keep == 1) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
            EXPECT_EQ(readFile(d.dest() / "APP" / "BIG.BIN"), bytes);
            EXPECT_EQ(namesIn(d.dest() / "APP"), (std::set<std::string>{"A.TXT", "BIG.BIN"}));
            continue;
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(
            run.boxes(),
            (std::vector<Box>{{"error", "ERROR", "ERROR on Decompress Read (-3) : " + dosPathOf(d.dist() / "BIG.BI~")},
                              failed}));
        if (c.oldFile) EXPECT_EQ(readFile(d.dest() / "APP" / "BIG.BIN"), "the old contents");
        EXPECT_EQ(namesIn(d.dest() / "APP"), c.oldFile ? std::set<std::string>{"BIG.BIN"} : std::set<std::string>{});
        ASSERT_FALSE(shownTexts(run, "COPYFROM").empty());
        EXPECT_EQ(shownTexts(run, "COPYFROM").back(), "Installation FAILED..");
        EXPECT_EQ(run.firstEvent("start"), nullptr);
    }
}

// A file-list name with a ".." component or a drive is refused with the
// file-list error before anything is written for it: the files before it
// are installed, nothing lands outside the chosen directory.
TEST(TiversetDamage, NamesThatLeaveTheDirectoryAreRefused) {
    const char* names[] = {"..\\EVIL.TXT",
                           "A\\..\\..\\EVIL.TXT",
                           "2:..\\EVIL.TXT",
                           "SUB/../../EVIL.TXT",
                           "1:C:\\EVIL.TXT",
                           "..\\EVIL.TXT(w)",
                           "..",
                           "A\\.."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Distribution d;
        d.script(std::string("V3 T1 T2 KORVEX . AF GO 3 GOOD.TXT|g|~|~|N ") + name + "|e|~|~|N LAST.TXT|l|~|~|N\r\n");
        d.put("GOOD.TXT", "good");
        d.put("LAST.TXT", "last");
        d.put("EVIL.TXT", "evil");
        d.put("A/EVIL.TXT", "evil");
        d.put("SUB/EVIL.TXT", "evil");
        d.recorder("GO", "ran");
        kxtest::writeFile(d.root() / "EVIL.TXT", "evil");
        std::set<fs::path> before = filesBelow(d.root());
        RunResult run = runTiverset(d, installTo("APP"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.boxes(), std::vector<Box>{fileList});
        std::set<fs::path> after = filesBelow(d.root());
        before.insert(d.dest() / "APP" / "GOOD.TXT");
        EXPECT_EQ(after, before);
        EXPECT_EQ(readFile(d.dest() / "APP" / "GOOD.TXT"), "good");
        EXPECT_EQ(readFile(d.root() / "EVIL.TXT"), "evil");
        EXPECT_EQ(run.firstEvent("start"), nullptr);
    }
}

// The copy dialog's texts reach the transcript as they change: the
// directory being made, each source (a compressed one with
// " (decompressing...)") and target, and the bars' percentages.
TEST(TiversetCopyDialog, TextsAndPercentagesAsTheyChange) {
    Distribution d;
    std::string readme = randomBytes(10000, 9);
    std::optional<std::string> packed = d.compressed(readme);
    if (!packed) GTEST_SKIP() << "mscompress is not installed";
    d.script("V3 T1 T2 KORVEX . 2 README.TXT|r|~|~|N A.TXT|a|~|~|N\r\n");
    d.put("README.TX~", *packed);
    d.put("A.TXT", "a");
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(d.dest() / "APP" / "README.TXT"), readme);
    EXPECT_EQ(shownTexts(run, "COPYTO"),
              (std::vector<std::string>{"Creating Directory: D:\\APP", "D:\\APP\\README.TXT", "D:\\APP\\A.TXT"}));
    EXPECT_EQ(shownTexts(run, "COPYFROM"),
              (std::vector<std::string>{dosPathOf(d.dist() / "README.TX~") + " (decompressing...)",
                                        dosPathOf(d.dist() / "A.TXT")}));
    // 4096, 8192 and 10000 bytes of 10000, then the second file at once.
    EXPECT_EQ(shownTexts(run, "FILEBAR"), (std::vector<std::string>{"0%", "40%", "81%", "100%", "0%", "100%"}));
    EXPECT_EQ(shownTexts(run, "ALLBAR"), (std::vector<std::string>{"0%", "50%", "100%"}));

    // Cancel in the overwrite question: the dialog says so.
    run = runTiverset(d, installTo("APP") + "dialog OVERWRITEDLG\npress &Cancel\n");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_FALSE(shownTexts(run, "COPYFROM").empty());
    EXPECT_EQ(shownTexts(run, "COPYFROM").back(), "Installation CANCELED..");
    EXPECT_EQ(readFile(d.dest() / "APP" / "README.TXT"), readme);
}

// Disks that lie in directories of their own install without a window:
// the answer to each "Please insert disk" makes that disk's directory the
// current one, and going back to the first disk finds the script's.
TEST(TiversetDisks, AnswerScriptNamesTheDirectoryOfEachDisk) {
    Distribution d;
    std::string c = randomBytes(6000, 10);
    std::optional<std::string> packed = d.compressed(c);
    if (!packed) GTEST_SKIP() << "mscompress is not installed";
    d.script("V3 T1 T2 KORVEX . 5 A.TXT|a|~|~|N 2:B.TXT|b|~|~|N 2:C.BIN|c|~|~|N 1:D.TXT|d|~|~|N 3:E.TXT|e|~|~|N\r\n");
    d.put("A.TXT", "disk one a");
    d.put("D.TXT", "disk one d");
    kxtest::writeFile(d.root() / "disk2" / "B.TXT", "disk two b");
    kxtest::writeFile(d.root() / "disk2" / "C.BI~", *packed);
    kxtest::writeFile(d.root() / "disk3" / "E.TXT", "disk three e");
    RunResult run =
        runTiverset(d, installTo("APP") + "disk 2=../disk2\ndisk 3=" + (d.root() / "disk3").string() + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::pair<const char*, std::string> installed[] = {{"A.TXT", "disk one a"},
                                                             {"B.TXT", "disk two b"},
                                                             {"C.BIN", c},
                                                             {"D.TXT", "disk one d"},
                                                             {"E.TXT", "disk three e"}};
    for (const auto& [name, bytes] : installed) EXPECT_EQ(readFile(d.dest() / "APP" / name), bytes) << name;
    auto insert = [](const char* disk) {
        return Box{"message", " User Action Required... ",
                   std::string("Please insert disk ") + disk + ". Then click on the OK button."};
    };
    EXPECT_EQ(run.boxes(), (std::vector<Box>{insert("2"), insert("1"), insert("3"), completed}));
    EXPECT_EQ(shownTexts(run, "COPYFROM")[1], dosPathOf(d.root() / "disk2" / "B.TXT"));
}

// The source drive field takes a typed drive; one that cannot be read
// asks for the disk twice and fails.
TEST(TiversetSetup, TypedSourceDrive) {
    struct Case {
        const char* name;
        bool mapped;
        int exitCode;
        std::vector<Box> boxes;
    };
    // clang-format off
  const Case cases[] = {
      {"drive without a disk", false, 2,
       {{"message", "Error accessing source drive!", "Ensure distribution disk is inserted in drive B:"},
        {"message", "Error accessing source drive!", "Still unable to read source disk, exiting..."},
        failed}},
      {"drive with the disk", true, 0, {completed}},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        d.script("V3 T1 T2 KORVEX . 1 A.TXT|a|~|~|N\r\n");
        d.put("A.TXT", "a");
        std::vector<std::string> extra;
        if (c.mapped) extra = {"--drive", "B=" + d.dist().string()};
        RunResult run = runTiverset(
            d, "dialog SETUPDLG\nfield SOURCEDRIVE=B:\nselect DESTDRIVE=D:\nfield INSTALLDIR=APP\npress OK\n", extra);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.boxes(), c.boxes);
        EXPECT_EQ(fs::exists(d.dest() / "APP" / "A.TXT"), c.exitCode == 0);
    }
}

// Without a display the window cannot open: the program says so, names
// --headless, and ends with 1 instead of aborting.
TEST(TiversetCommandLine, WithoutADisplayItSaysSo) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 0\r\n");
    kxtest::TempDir scratch;
    kxtest::ProgramResult run = kxtest::runProgram(
        "/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", TIVERSET_PROGRAM}, scratch,
        d.dist().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "tiverset: no display to open the window on; use --headless to install without one\n");
}

}  // namespace
}  // namespace kxtest
