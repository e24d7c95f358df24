// End-to-end: the programs of a run converted on several threads give
// what a run on one thread gives, byte for byte: every output, KORVEX.LOG,
// KORVEX.RPT and KORVEX.UDC, the numbers that run on from file to file
// (AutoExit procedures, Unknown_ aliases), the second pass's declarations;
// and a run that stops at a file stops there with the same messages and
// leaves the output directory as a run on one thread leaves it, the
// outputs after the file untouched and no temporary file behind.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using kxtest::crlfText;

constexpr int kPrograms = 40;

std::string programName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%04d.PRG", i);
    return name;
}

// Program i: a few statements every program has, and now and then one
// that takes a run number, writes KORVEX.UDC or opens a table.
Lines programText(int i) {
    const std::string n = std::to_string(i);
    Lines lines = {"#include \"DEFS.CH\"", "PROCEDURE Main" + n, "   LOCAL nCount := " + n,
                   "   ? \"Program " + n + "\"", "   nCount := nCount + 1"};
    if (i % 5 == 1) lines.push_back("   USE (cFile" + n + ") NEW");  // an Unknown_ alias
    if (i % 4 == 0) lines.insert(lines.end(), {"   USE CUSTOMER NEW", "   SKIP", "   ? NAME"});
    if (i % 9 == 4) lines.push_back("   SELECT &cArea");
    lines.push_back("RETURN");
    if (i % 3 == 2) lines.insert(lines.end(), {"EXIT PROCEDURE Bye" + n + "()", "   ? \"bye\"", "RETURN"});
    if (i % 11 == 7)
        lines.insert(lines.end(),
                     {"#command SHOUT <x> => QOut(Upper(<x>))", "PROCEDURE Loud" + n, "   SHOUT \"hi\"", "RETURN"});
    return lines;
}

using Snapshot = std::map<std::string, std::string>;  // file name -> contents

// What a stopped run on one thread left and printed, and every run on
// more threads compared with it; no run leaves a temporary file.
class SameAsOneThread {
public:
    void check(int threads, const Snapshot& left, const std::string& printed) {
        for (const auto& [name, contents] : left) EXPECT_FALSE(name.starts_with(".kx")) << name;
        if (threads == 1) {
            left_ = left;
            printed_ = printed;
            return;
        }
        EXPECT_EQ(left, left_);
        EXPECT_EQ(printed, printed_);
    }

private:
    Snapshot left_;
    std::string printed_;
};

class ThreadedConvert : public ::testing::Test {
protected:
    void SetUp() override {
        include.write("DEFS.CH", crlfText({"FIELD NAME, CITY IN CUSTOMER", "#define LIMIT 10"}));
        for (int i = 1; i <= kPrograms; ++i) source.write(programName(i), crlfText(programText(i)));
    }

    // One run with the given threads (through `program`, which runs
    // korvex); what it printed and its exit code.
    kxtest::ProgramResult convert(int threads, const std::string& program = KORVEX_EXE) {
        ::setenv("KORVEX_CONVERT_THREADS", std::to_string(threads).c_str(), 1);
        auto result = kxtest::runProgram(program, arguments(), scratch);
        ::unsetenv("KORVEX_CONVERT_THREADS");
        return result;
    }

    // A run's arguments: every converter on.
    std::vector<std::string> arguments() const {
        // clang-format off
        return {"convert", "--ini", "none", "--yes", "--what", "source", "--no-import", "--classes", "--dml", "1",
                "--alias-inference", "--workarea", "2", "--declarations", "1", "--source", source.str(),
                "--include", include.str(), "--output", out.str()};
        // clang-format on
    }

    // The output directory emptied, then `prepare` run on it.
    void resetOutput(const std::function<void()>& prepare) {
        for (const auto& entry : fs::directory_iterator(out.path())) fs::remove_all(entry.path());
        if (prepare) prepare();
    }

    kxtest::TempDir source, include, out, scratch;
};

TEST_F(ThreadedConvert, GivesWhatOneThreadGivesByteForByte) {
    const auto one = convert(1);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    const Snapshot expected = kxtest::filesIn(out.path());
    // The run does use what the threads must keep in order.
    ASSERT_TRUE(expected.count("KORVEX.UDC"));
    EXPECT_NE(expected.at(programName(38)).find("PROCEDURE AutoExit13 _INIT2"), std::string::npos);
    EXPECT_NE(expected.at(programName(36)).find("Unknown_8"), std::string::npos);
    EXPECT_NE(expected.at(programName(4)).find("LOCAL CUSTOMER AS DBSERVER"), std::string::npos);

    // Into an empty directory, and over the outputs of the run before
    // (which asks first whether to overwrite them).
    for (const bool over_outputs : {false, true}) {
        if (!over_outputs) resetOutput(nullptr);
        const auto reference = convert(1);
        ASSERT_EQ(reference.exitCode, 0) << reference.output;
        for (const int threads : {2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads" + (over_outputs ? ", over the last outputs" : ""));
            if (!over_outputs) resetOutput(nullptr);
            const auto many = convert(threads);
            ASSERT_EQ(many.exitCode, 0) << many.output;
            EXPECT_EQ(many.output, reference.output);
            EXPECT_EQ(kxtest::filesIn(out.path()), expected);
        }
    }
}

// A run that stops at a file, over the outputs of an earlier run: one
// output cannot be created (a directory has its name), or one is an input
// of the run under another name. Every thread count stops at that file
// with the same messages, and leaves the same files.
TEST_F(ThreadedConvert, StopsAtTheSameFileLeavingWhatOneThreadLeaves) {
    struct Case {
        const char* name;
        const char* message;  // a line of the log
        std::function<void(const fs::path& out, const fs::path& source)> prepare;
    };
    const Case cases[] = {
        {"an output that cannot be created", "Source code conversion failed!",
         [](const fs::path& o, const fs::path&) {
             fs::remove(o / programName(23));
             fs::create_directory(o / programName(23));
         }},
        {"an output that is one of the inputs", "is one of the files being converted",
         [](const fs::path& o, const fs::path& s) {
             fs::remove(o / programName(17));
             fs::create_hard_link(s / programName(3), o / programName(17));
         }},
    };
    const auto earlierOutputs = [&] {
        for (int i = 1; i <= kPrograms; ++i) out.write(programName(i), "the earlier run's output\r\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SameAsOneThread agreement;
        for (const int threads : {1, 2, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            resetOutput([&] {
                earlierOutputs();
                c.prepare(out.path(), source.path());
            });
            const auto result = convert(threads);
            EXPECT_NE(result.exitCode, 0) << result.output;
            const Snapshot left = kxtest::filesIn(out.path());
            ASSERT_TRUE(left.count("KORVEX.LOG"));
            EXPECT_NE(left.at("KORVEX.LOG").find(c.message), std::string::npos) << left.at("KORVEX.LOG");
            // The outputs after the file are the earlier run's still.
            EXPECT_EQ(left.at(programName(kPrograms)), "the earlier run's output\r\n");
            agreement.check(threads, left, result.output);
        }
        // The input reached under another name is as it was.
        EXPECT_EQ(kxtest::readFile(source.path() / programName(3)), crlfText(programText(3)));
    }
}

// A disk that fills up midway: the output directory on a small file
// system of its own (a private mount, where the system allows one). Every
// thread count stops at the same file with the same write error.
TEST_F(ThreadedConvert, ADiskThatFillsUpStopsTheRunAtTheSameFile) {
    const kxtest::TempDir copy;
    const std::string script =
        "#!/bin/sh\nexec unshare -rm sh -c " +
        kxtest::shellQuote(
            "out=$1 copy=$2 korvex=$3; shift 3; mount -t tmpfs -o size=100k kxfull \"$out\" || exit 125; "
            "\"$korvex\" \"$@\"; rc=$?; cp -a \"$out\"/. \"$copy\"/; exit $rc") +
        " sh " + kxtest::shellQuote(out.str()) + " " + kxtest::shellQuote(copy.str()) + " " +
        kxtest::shellQuote(KORVEX_EXE) + " \"$@\"\n";
    const std::string wrapper = scratch.write("korvex-small-disk.sh", script);
    fs::permissions(wrapper, fs::perms::owner_all);

    SameAsOneThread agreement;
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        for (const auto& entry : fs::directory_iterator(copy.path())) fs::remove_all(entry.path());
        const auto result = convert(threads, wrapper);
        if (result.exitCode == 125) GTEST_SKIP() << "no small file system here: " << result.output;
        EXPECT_NE(result.exitCode, 0) << result.output;
        const Snapshot left = kxtest::filesIn(copy.path());
        ASSERT_TRUE(left.count("KORVEX.LOG")) << result.output;
        EXPECT_NE(left.at("KORVEX.LOG").find(") writing file"), std::string::npos) << left.at("KORVEX.LOG");
        EXPECT_FALSE(left.count(programName(kPrograms)));  // the run stopped before the end
        agreement.check(threads, left, result.output);
    }
}

// A run ended by a signal while it replaces the outputs of an earlier
// one: no temporary file is left in the output directory, and the outputs
// it had not reached are the earlier run's.
TEST_F(ThreadedConvert, ARunEndedBySignalLeavesNoTemporaryFile) {
    constexpr int kMany = 3000;
    for (int i = kPrograms + 1; i <= kMany; ++i) source.write(programName(i), crlfText(programText(i)));
    const std::string earlier = "the earlier run's output\r\n";
    for (int i = 1; i <= kMany; ++i) out.write(programName(i), earlier);

    std::vector<std::string> args = arguments();
    args.insert(args.begin(), KORVEX_EXE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (scratch / "printed.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ::setenv("KORVEX_CONVERT_THREADS", "8", 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, KORVEX_EXE, &actions, nullptr, argv.data(), environ);
    ::unsetenv("KORVEX_CONVERT_THREADS");
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // The signal once the run has replaced an output well into the list.
    const fs::path watched = out.path() / programName(300);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (kxtest::readFile(watched) == earlier && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (!WIFSIGNALED(status)) GTEST_SKIP() << "the run ended before the signal reached it";
    EXPECT_EQ(WTERMSIG(status), SIGTERM);

    for (const auto& entry : fs::directory_iterator(out.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".kx")) << entry.path();
    EXPECT_EQ(kxtest::readFile(out.path() / programName(kMany)), earlier);
}

}  // namespace
