// Where the time of a whole conversion goes: `korvex convert` run as a
// user runs it, one process per run, on the inputs of run_corpus.h, with
// the median of several runs and, under strace, the system calls per file.
//
//   run_bench [--dir DIR] [--runs N] [--programs N] [--corpus-files N]
//             [--tables N] [--scales 1,16,64] [--no-strace] [--keep]
//             [--digest FILE] [--korvex PATH] [--korvex-repos PATH]
//
// It measures, each as whole processes, the median wall time and the
// median of the process's own (user and system) time:
//   start-up      `korvex convert --help`
//   translation   the bench corpus (the sample's programs copied as
//                 --corpus-files files, 800 by default, and its headers),
//                 every converter on, no import: lines per second, over
//                 the outputs of the run before and into an empty
//                 directory
//   application   --programs programs (2,500) and a GDD of --tables tables
//                 (320): the source code only, the dictionary only, the
//                 entire application, and the entire application with its
//                 import into a new repository (over the run before's
//                 outputs, and into an empty directory); the import's share
//                 is the difference of the entire runs with and without it
//   dictionary    the dictionary only, into an empty directory, on GDDs of
//                 --tables times each of --scales tables, to show how the
//                 time grows
// A run over the last run's outputs frees their space on the disk; on a
// file system that discards freed blocks at once that costs more than the
// rest of the run, and the figures into an empty directory leave it out.
// With --digest it writes, for the run with import, every output file's
// size and hash and the hash of the repository's dump, so two builds can
// be compared byte for byte (diff the two files).
//
// DIR should lie on an ordinary disk file system (not tmpfs), as a user's
// application does; the bench says which file system it found. Targets:
// translation at least 1,000,000 lines a second; the application with its
// import within 2 s; `--help` within 3 ms; the dictionary's time linear in
// its size.
#include "bench/bench_files.h"
#include "bench/run_corpus.h"
#include "bench/run_process.h"
#include "platform/dos/drives.h"
#include "platform/repos/repository.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kxbench::Command;
using kxbench::Measured;
using kxbench::readHost;

struct Options {
    std::string dir;
    int runs = 5;
    int programs = 2500;
    int corpus_files = 800;
    int tables = 320;
    std::vector<int> scales = {1, 16, 64};
    bool strace = true;
    bool keep = false;
    std::string digest;
    std::string korvex = KORVEX_EXE;
    std::string korvex_repos = KORVEX_REPOS_EXE;
};

[[noreturn]] void usage(const std::string& why) {
    std::cerr << "run_bench: " << why << "\n"
              << "usage: run_bench [--dir DIR] [--runs N] [--programs N] [--corpus-files N] [--tables N]\n"
              << "                 [--scales 1,16,64] [--no-strace] [--keep] [--digest FILE]\n"
              << "                 [--korvex PATH] [--korvex-repos PATH]\n";
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    const char* tmp = std::getenv("TMPDIR");
    o.dir = tmp && *tmp ? tmp : "/var/tmp";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        auto number = [&]() {
            const int n = std::atoi(value().c_str());
            if (n <= 0) usage(arg + " needs a number above 0");
            return n;
        };
        if (arg == "--dir") o.dir = value();
        else if (arg == "--runs") o.runs = number();
        else if (arg == "--programs") o.programs = number();
        else if (arg == "--corpus-files") o.corpus_files = number();
        else if (arg == "--tables") o.tables = number();
        else if (arg == "--scales") {
            o.scales.clear();
            std::istringstream list(value());
            for (std::string item; std::getline(list, item, ',');) o.scales.push_back(std::atoi(item.c_str()));
        } else if (arg == "--no-strace") o.strace = false;
        else if (arg == "--keep") o.keep = true;
        else if (arg == "--digest") o.digest = value();
        else if (arg == "--korvex") o.korvex = value();
        else if (arg == "--korvex-repos") o.korvex_repos = value();
        else usage("unknown option " + arg);
    }
    return o;
}

std::string fileSystemOf(const std::string& dir) {
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) != 0) return "unknown";
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x01021994UL: return "tmpfs (not an ordinary disk: the figures leave the disk out)";
    case 0xEF53UL: return "ext2/ext3/ext4";
    case 0x58465342UL: return "xfs";
    case 0x9123683EUL: return "btrfs";
    case 0x794C7630UL: return "overlayfs";
    default: {
        char hex[32];
        std::snprintf(hex, sizeof hex, "type 0x%lx", static_cast<unsigned long>(fs.f_type));
        return hex;
    }
    }
}

// FNV-1a, 64 bits: a digest that stays the same from build to build.
std::string digestOf(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

class Bench {
public:
    explicit Bench(Options options) : o_(std::move(options)) {
        std::string pattern = (fs::path(o_.dir) / "kxrunbenchXXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory in " + o_.dir);
        root_ = pattern;
        for (const char* d : {"SRC", "INC", "CORPUS", "WIN", "BIN", "REPO0"}) fs::create_directories(root_ / d);
        std::ofstream(root_ / "WIN" / "CAVO.INI", std::ios::binary)
            << "[Directories]\r\nApplicationsPath=T:\\REPO\r\nExecutablePath=T:\\BIN\r\n";
        if (kx::repos::Repository::create((root_ / "REPO0").string()) != kx::repos::code::ok)
            throw std::runtime_error("cannot make the repository");
    }
    ~Bench() {
        std::error_code ec;
        if (!o_.keep) fs::remove_all(root_, ec);
        else std::cout << "inputs and outputs kept in " << root_.string() << "\n";
    }

    void runAll() {
        std::cout << "korvex: " << o_.korvex << "\n"
                  << "directory: " << root_.string() << " (" << fileSystemOf(root_.string()) << ")\n"
                  << "runs: median of " << o_.runs << " after one warm-up\n"
                  << std::endl;
        startUp();
        translation();
        application();
        dictionarySeries();
    }

private:
    // A conversion's command line: drive T: is the root, no KORVEX.INI,
    // every question answered Yes, every converter on.
    Command convert(const std::vector<std::string>& options) const {
        Command c;
        c.argv = {o_.korvex, "convert",        "--ini", "none", "--drive",           "T=" + root_.string(),
                  "--yes",   "--classes",      "--dml", "1",    "--alias-inference", "--workarea",
                  "2",       "--declarations", "1"};
        c.argv.insert(c.argv.end(), options.begin(), options.end());
        c.environment = {{"KORVEX_WINDOWS_DIR", (root_ / "WIN").string()}};
        c.output_file = (root_ / "run.out").string();
        return c;
    }

    static std::vector<std::string> sources(const char* src, const char* out) {
        return {"--set", std::string("SOURCE_DRIVE_AND_DIRECTORY=T:\\") + src,
                "--set", "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC",
                "--set", std::string("OUTPUTDRIVE_AND_DIRECTORY=T:\\") + out};
    }
    static std::vector<std::string> dictionary(const std::string& gdd) {
        return {"--format",
                "gdd",
                "--no-erase-gdd",
                "--set",
                "DRIVE_AND_DIRECTORY=T:\\" + gdd,
                "--set",
                "GDDDRIVE_AND_DIRECTORY=T:\\" + gdd};
    }
    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // A fresh, empty repository before each run with import.
    void freshRepository() const {
        std::error_code ec;
        fs::remove_all(root_ / "REPO", ec);
        fs::copy(root_ / "REPO0", root_ / "REPO", fs::copy_options::recursive);
    }

    // The medians of `runs` runs after a warm-up: wall time, and the
    // process's own time (user and system), which a busy disk or machine
    // moves less. Every run must succeed.
    struct Timing {
        double wall = 0;
        double cpu = 0;
    };
    Timing timed(const Command& command, int runs, const std::function<void()>& before = nullptr) const {
        std::vector<double> walls, cpus;
        for (int i = 0; i <= runs; ++i) {
            if (before) before();
            const Measured m = kxbench::run(command);
            if (m.exit_code != 0) {
                throw std::runtime_error("exit code " + std::to_string(m.exit_code) + " of " + command.argv[1] + ":\n" +
                                         readHost(command.output_file));
            }
            if (i > 0) {
                walls.push_back(m.wall_s);
                cpus.push_back(m.user_s + m.sys_s);
            }
        }
        return {kxbench::median(walls), kxbench::median(cpus)};
    }

    // An empty output directory, its old files' removal written out to the
    // disk before the run starts (none of it is timed).
    std::function<void()> emptied(const std::string& out) const {
        return [this, out] {
            std::error_code ec;
            fs::remove_all(root_ / out, ec);
            fs::create_directories(root_ / out);
            const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd >= 0) {
                ::syncfs(fd);
                ::close(fd);
            }
        };
    }
    static std::string ms(const Timing& t) {
        char text[64];
        std::snprintf(text, sizeof text, "%9.1f ms (cpu %7.1f ms)", t.wall * 1e3, t.cpu * 1e3);
        return text;
    }

    void syscalls(const Command& command, int files, const std::function<void()>& before = nullptr) const {
        if (!o_.strace) return;
        if (!kxbench::haveStrace()) {
            std::cout << "  (no strace here: system calls not counted)\n";
            return;
        }
        if (before) before();
        const kxbench::Syscalls counts = kxbench::countSyscalls(command, (root_ / "strace.txt").string());
        std::printf("  system calls: %ld, %.1f a file;", counts.total, double(counts.total) / files);
        for (std::size_t i = 0; i < counts.by_name.size() && i < 10; ++i)
            std::printf(" %s %ld (%.1f)", counts.by_name[i].name.c_str(), counts.by_name[i].calls,
                        double(counts.by_name[i].calls) / files);
        std::printf("\n");
    }

    void startUp() const {
        Command help;
        help.argv = {o_.korvex, "convert", "--help"};
        const Timing t = timed(help, std::max(o_.runs, 20));
        std::printf("start-up: korvex convert --help %.2f ms, cpu %.2f ms (target 3 ms)\n\n", t.wall * 1e3,
                    t.cpu * 1e3);
    }

    void translation() const {
        const std::size_t lines =
            kxbench::writePrograms((root_ / "CORPUS").string(), (root_ / "INC").string(), o_.corpus_files);
        fs::create_directories(root_ / "CORPOUT");
        const Command c = convert(join({{"--what", "source", "--no-import"}, sources("CORPUS", "CORPOUT")}));
        std::printf(
            "translation: %d programs and 4 headers, %zu lines, every converter on (target 1,000,000 lines/s)\n",
            o_.corpus_files, lines);
        const Timing over = timed(c, o_.runs);
        const Timing fresh = timed(c, o_.runs, emptied("CORPOUT"));
        std::printf("  over the last run's outputs %s, %8.0f lines/s\n", ms(over).c_str(), double(lines) / over.wall);
        std::printf("  into an empty directory     %s, %8.0f lines/s\n", ms(fresh).c_str(), double(lines) / fresh.wall);
        syscalls(c, o_.corpus_files + 4);
        std::printf("\n");
    }

    void application() const {
        const std::size_t lines =
            kxbench::writePrograms((root_ / "SRC").string(), (root_ / "INC").string(), o_.programs);
        makeGdd("GDD", o_.tables);
        for (const char* d : {"APPSRC", "APPDD", "APPALL", "APPIMP"}) fs::create_directories(root_ / d);
        const Command src = convert(join({{"--what", "source", "--no-import"}, sources("SRC", "APPSRC")}));
        const Command dd = convert(join({{"--what", "dictionary", "--no-import"},
                                         dictionary("GDD"),
                                         {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\APPDD"}}));
        const Command all =
            convert(join({{"--what", "entire", "--no-import"}, sources("SRC", "APPALL"), dictionary("GDD")}));
        const Command imported = convert(
            join({{"--what", "entire", "--import", "--base-aef", ""}, sources("SRC", "APPIMP"), dictionary("GDD")}));
        const auto fresh = [this] { freshRepository(); };
        const auto freshAndEmpty = [this] {
            freshRepository();
            emptied("APPIMP")();
        };
        std::printf("application: %d programs (%zu lines) and a GDD of %d tables; over the last run's outputs\n",
                    o_.programs, lines, o_.tables);
        const Timing tSrc = timed(src, o_.runs);
        const Timing tDd = timed(dd, o_.runs);
        const Timing tAll = timed(all, o_.runs);
        const Timing tImp = timed(imported, o_.runs, fresh);
        const Timing tNew = timed(imported, o_.runs, freshAndEmpty);
        const std::size_t outputs = std::distance(fs::directory_iterator(root_ / "APPIMP"), {});
        std::printf("  source code only      %s\n", ms(tSrc).c_str());
        std::printf("  dictionary only       %s\n", ms(tDd).c_str());
        std::printf("  entire, no import     %s\n", ms(tAll).c_str());
        std::printf("  entire with import    %s (target 2,000 ms); the import %.1f ms (cpu %.1f ms)\n",
                    ms(tImp).c_str(), (tImp.wall - tAll.wall) * 1e3, (tImp.cpu - tAll.cpu) * 1e3);
        std::printf("  the same into an empty output directory %s\n", ms(tNew).c_str());
        syscalls(imported, int(outputs), fresh);
        std::printf("  (%zu files in the output directory)\n\n", outputs);
        if (!o_.digest.empty()) writeDigest("APPIMP");
    }

    void dictionarySeries() const {
        std::printf("dictionary only, GDD as input:\n");
        double first_per_table = 0;
        for (int scale : o_.scales) {
            const int tables = o_.tables * scale;
            const std::string gdd = "GDD" + std::to_string(scale);
            const std::string out = "DDOUT" + std::to_string(scale);
            makeGdd(gdd, tables);
            fs::create_directories(root_ / out);
            const Command c = convert(join({{"--what", "dictionary", "--no-import"},
                                            dictionary(gdd),
                                            {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\" + out}}));
            // Into an empty directory each time: the series shows the
            // conversion's own growth, not the disk's cost of freeing the
            // last run's files.
            const Timing t = timed(c, scale >= 16 ? std::min(o_.runs, 3) : o_.runs, emptied(out));
            const double per_table = t.wall / tables;
            if (first_per_table == 0) first_per_table = per_table;
            std::printf("  %3dx %6d tables %s, %6.1f us a table (%.2f of the first), cpu %6.1f us a table\n", scale,
                        tables, ms(t).c_str(), per_table * 1e6, per_table / first_per_table, t.cpu / tables * 1e6);
        }
    }

    void makeGdd(const std::string& name, int tables) const {
        if (fs::exists(root_ / name)) return;
        fs::create_directories(root_ / name);
        kx::dos::mapDrive('T', root_.string());
        kxbench::writeGdd("T:\\" + name + "\\", tables);
        kx::dos::unmapDrive('T');
    }

    void writeDigest(const std::string& out) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root_ / out))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = readHost(entry.path());
        std::ofstream digest(o_.digest);
        for (const auto& [name, bytes] : files) digest << name << " " << bytes.size() << " " << digestOf(bytes) << "\n";
        // The repository of the last run, as korvex-repos dumps it.
        Command dump;
        dump.argv = {o_.korvex_repos, "dump", (root_ / "REPO").string()};
        dump.output_file = (root_ / "dump.txt").string();
        if (kxbench::run(dump).exit_code != 0) throw std::runtime_error("korvex-repos dump failed");
        const std::string dumped = readHost(dump.output_file);
        digest << "repository-dump " << dumped.size() << " " << digestOf(dumped) << "\n";
        std::printf("digest of the outputs and the repository written to %s\n\n", o_.digest.c_str());
    }

    Options o_;
    fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    try {
        Bench bench(parse(argc, argv));
        bench.runAll();
    } catch (const std::exception& e) {
        std::cerr << "run_bench: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
