// Running the tiverset program for the end-to-end tests.
#include "tests/e2e/tiverset/tiverset_run.h"

#include "tests/support/transcript.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace kxtest {

namespace fs = std::filesystem;

// Prepares a temporary directory tree, runs the tiverset program over it in a child process and
// turns what it leaves behind into a RunResult. A test first fills the Distribution, then calls
// runTiverset, which returns once the program has ended and its transcript has been read.
// RunResult's methods and the free functions after it filter the same list of events, keeping
// their order. The Distribution must outlive every look at installed files, since its destructor
// removes the whole tree.
Distribution::Distribution() {
    // Short names keep the paths valid DOS names, so C: reaches them.
    char pattern[] = "/tmp/tvXXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary directory");
    root_ = pattern;
    fs::create_directories(dist());
    fs::create_directories(dest());
    fs::create_directories(win());
}

Distribution::~Distribution() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void Distribution::put(const std::string& relative, const std::string& bytes) const {
    kxtest::writeFile(dist() / relative, bytes);
}

void Distribution::recorder(const std::string& name, const std::string& record) const {
    // The record is written under a ".tmp" name and then renamed, so waitForFile cannot see it
    // half written. The single quotes in the script mean that record must not hold an apostrophe.
    put(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + (root_ / record).string() + ".tmp'\nmv '" +
                  (root_ / record).string() + ".tmp' '" + (root_ / record).string() + "'\n");
    fs::permissions(dist() / name, fs::perms::owner_all);
}

std::optional<std::string> Distribution::compressed(const std::string& bytes) const {
    // Lies beside dist/, not in it, so the working files never show up on the distribution disk.
    fs::path dir = root_ / "packing";
    fs::create_directories(dir);
    kxtest::writeFile(dir / "FILE", bytes);
    std::string command = "cd '" + dir.string() + "' && mscompress FILE >/dev/null 2>&1";
    // mscompress puts its result in FILE_; a failed run gives nullopt just as a missing tool does.
    if (std::system(command.c_str()) != 0 || !fs::exists(dir / "FILE_")) return std::nullopt;
    std::string packed = readFile(dir / "FILE_");
    fs::remove_all(dir);
    return packed;
}

std::vector<Box> RunResult::boxes() const {
    std::vector<Box> out;
    for (const auto& e : events)
        if (e.value("event", "") == "box")
            out.push_back({e.value("kind", ""), e.value("caption", ""), e.value("text", "")});
    return out;
}

nlohmann::json RunResult::fields(const std::string& window) const {
    for (const auto& e : events)
        if (e.value("event", "") == "open" && e.value("window", "") == window)
            return e.value("fields", nlohmann::json::object());
    return nlohmann::json::object();
}

bool RunResult::opened(const std::string& window) const {
    for (const auto& e : events)
        if (e.value("event", "") == "open" && e.value("window", "") == window) return true;
    return false;
}

const nlohmann::json* RunResult::firstEvent(const std::string& event) const {
    // The pointer leads into events, so it is valid only while this RunResult lives and its events
    // stay unchanged.
    for (const auto& e : events)
        if (e.value("event", "") == event) return &e;
    return nullptr;
}

RunResult runTiverset(const Distribution& d, const std::string& answers, std::vector<std::string> extraArgs) {
    fs::path transcript = d.root() / "transcript.jsonl";
    fs::path out = d.root() / "stdout.txt";
    fs::path err = d.root() / "stderr.txt";
    std::vector<std::string> args = {TIVERSET_PROGRAM, "--headless",     "--drive",      "D=" + d.dest().string(),
                                     "--windows-dir",  d.win().string(), "--transcript", transcript.string()};
    // Without answers the option is left out altogether, rather than naming an empty file.
    if (!answers.empty()) {
        args.push_back("--answers");
        args.push_back(kxtest::writeFile(d.root() / "answers.txt", answers));
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which must not change before execv; the null
        // pointer added next ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int in = open("/dev/null", O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves the child without flushing buffers or running exit handlers copied from the
        // test program. 126 marks a failed preparation and 127 a program that could not be
        // started.
        if (in < 0 || o < 0 || e < 0 || chdir(d.dist().c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        // Keeps a setting from the tester's own environment out of the run.
        unsetenv("KORVEX_DRIVES");
        // Must agree with Distribution::menu(), where the tests look for the groups.
        setenv("XDG_DATA_HOME", (d.root() / "xdg").c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // The output and the transcript are read only after this wait, when the program has finished
    // writing them.
    waitpid(pid, &status, 0);

    RunResult run;
    // A death by signal becomes 128 plus its number, so an abort (signal 6) shows as 134.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    run.events = kxtest::Transcript::read(transcript.string()).events;
    return run;
}

std::string dosPathOf(const fs::path& host) {
    std::string path = "C:" + host.string();
    // The host path must be absolute: /tmp/tvAb/win becomes C:\TMP\TVAB\WIN. toupper is undefined
    // for negative values, hence the cast to unsigned char.
    for (char& c : path) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

std::string waitForFile(const fs::path& path) {
    // Gives up after 200 waits of 25 ms, about 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return readFile(path);
}

std::vector<nlohmann::json> eventsOf(const RunResult& run, const std::string& event) {
    std::vector<nlohmann::json> out;
    for (const auto& e : run.events)
        if (e.value("event", "") == event) out.push_back(e);
    return out;
}

std::vector<std::string> shownTexts(const RunResult& run, const std::string& control) {
    std::vector<std::string> out;
    for (const auto& e : eventsOf(run, "text"))
        if (e.value("window", "") == "PROGRESSDLG" && e.value("control", "") == control)
            out.push_back(e.value("text", ""));
    return out;
}

std::string installTo(const std::string& directory) {
    // Ends with a line break so that callers can append answers for later dialogs.
    return "dialog SETUPDLG\nselect DESTDRIVE=D:\nfield INSTALLDIR=" + directory + "\npress OK\n";
}

}  // namespace kxtest
