// Benchmark of the source translator: a corpus of Clipper 5 programs
// assembled from the sample application in examples/stock (its headers,
// and its programs repeated under new names until the corpus holds at
// least 50,000 lines) converted by CONVERTALL with every option switch on.
//
// It reports the input lines converted per second and the process's
// resident memory after a small and after a four times larger corpus, so
// that memory growing with the number of files shows as a difference.
//
// Target: at least 500,000 lines per second on one core; memory that does
// not grow with the number of files.
//
// A second benchmark converts one program whose single statement is
// continued over 100,000 physical lines (an array literal of records, one
// a line): joining them and converting the joined statement must take
// time in proportion to its length. Target: under a second.
//
// The corpus and the output lie below TMPDIR. On a disk file system much of
// the time is the file system's own (creating, truncating and removing the
// second pass's copies); TMPDIR=/dev/shm measures the translator alone.
#include "frame/services/modlist.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/dos/drives.h"
#include "translator/driver.h"

#include "bench/bench_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using kxbench::countLines;
using kxbench::readHost;

double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A tree of sources on drive B: B:\INC (headers), B:\SRC (programs),
// B:\OUT (where the conversion writes); removed with the object.
class SourceTree {
public:
    SourceTree() {
        std::string pattern = (fs::temp_directory_path() / "kxtransbenchXXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        for (const char* d : {"INC", "SRC", "OUT"}) fs::create_directories(root_ / d);
        kx::dos::mapDrive('B', root_.string());
    }
    ~SourceTree() {
        kx::dos::unmapDrive('B');
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    SourceTree(const SourceTree&) = delete;
    SourceTree& operator=(const SourceTree&) = delete;

    // Writes a file into INC or SRC; answers its number of lines.
    std::size_t write(const char* directory, const std::string& name, const std::string& text) {
        std::ofstream(root_ / directory / name, std::ios::binary) << text;
        return countLines(text);
    }

    void convert() {
        korvex::MODLISTRESET();
        korvex::INFOREPORTNEW("B:\\OUT");
        korvex::PROGRESSREPORTNEW("B:\\OUT");
        korvex::CONVERTALL(nullptr, "B:\\SRC", "B:\\INC", "B:\\OUT");
        korvex::INFOREPORTDESTROY();
        korvex::PROGRESSREPORTDESTROY();
    }

private:
    fs::path root_;
};

// The sample's headers, and its programs one after the other as each of
// `programs` programs.
class Corpus : public SourceTree {
public:
    explicit Corpus(int programs) {
        const fs::path sample = fs::path(KORVEX_SOURCE_DIR) / "examples" / "stock";
        for (const auto& entry : fs::directory_iterator(sample / "include"))
            lines_ += write("INC", entry.path().filename().string(), readHost(entry.path()));
        std::string program;
        for (const auto& entry : fs::directory_iterator(sample / "source")) program += readHost(entry.path());
        for (int i = 0; i < programs; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "P%05d.PRG", i);
            lines_ += write("SRC", name, program);
        }
    }
    std::size_t lines() const { return lines_; }

private:
    std::size_t lines_ = 0;
};

// One program: a function whose array literal is one statement of `lines`
// physical lines, a record on each, with a call the fix-ups rename.
class LongStatement : public SourceTree {
public:
    explicit LongStatement(int lines) {
        std::string program = "FUNCTION Table()\r\n   LOCAL aRows := { ;\r\n";
        for (int i = 0; i < lines - 2; ++i) {
            char row[64];
            std::snprintf(row, sizeof row, "      {\"Item %06d\", %d.50, Date()}, ;\r\n", i, i % 100);
            program += row;
        }
        program += "      {\"Last\", 0, Date()} }\r\nRETURN aRows\r\n";
        write("SRC", "TABLE.PRG", program);
    }
};

void everySwitchOn() {
    korvex::CONVERTCLASSES(true);
    korvex::ALIASINFERENCING(true);
    korvex::CONVERTDML(std::string("1"));
    korvex::WORKAREACHANGES(std::string("2"));
    korvex::DECLARATIONS(std::string("1"));
}

void BM_ConvertCorpus(benchmark::State& state) {
    everySwitchOn();
    Corpus corpus(int(state.range(0)));
    corpus.convert();  // warm the page cache and the allocator
    const double before = residentMb();
    for (auto _ : state) corpus.convert();
    state.counters["lines"] = double(corpus.lines());
    state.counters["lines_per_s"] =
        benchmark::Counter(double(corpus.lines()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_MB"] = residentMb();
    state.counters["rss_growth_MB"] = residentMb() - before;
}
// 160 programs make about 53,000 lines; 640 programs four times as many.
BENCHMARK(BM_ConvertCorpus)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContinuedStatement(benchmark::State& state) {
    everySwitchOn();
    LongStatement program(int(state.range(0)));
    for (auto _ : state) program.convert();
    state.counters["physical_lines"] = double(state.range(0));
}
BENCHMARK(BM_ContinuedStatement)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
