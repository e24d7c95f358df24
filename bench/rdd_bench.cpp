// Benchmark of the xBase engine: a million appends of a C(20) and an N(10)
// field, an NTX order and a CDX tag built on the character field, and
// 100,000 random seeks in each. Every step runs once on the same table and
// reports its time; the counters give the peak resident memory of the
// process and the size of the keys, so the index build can be held against
// "memory under three times the keys".
//
// Targets: appends under 1.5 s, each index build under 0.5 s, the seeks
// under 0.3 s, on one core.
#include "platform/rdd/workareas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace kx;
using namespace kx::rdd;

constexpr int kRecords = 1'000'000;
constexpr int kSeeks = 100'000;
constexpr int kKeySize = 20;

struct Scratch {
    std::string dir;
    std::string keys;  // kRecords keys of kKeySize bytes, one after the other
    std::string key(std::size_t i) const { return keys.substr(i * kKeySize, kKeySize); }
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kxbenchXXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        std::mt19937 rng(1998);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        keys.resize(std::size_t(kRecords) * kKeySize);
        for (auto& c : keys) c = alphabet[rng() % 36];
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(const char* name) const { return dir + "/" + name; }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

double peakRssMb() {
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The resident memory now (not the peak), from /proc.
double currentRssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak resident memory of the process, the growth of the peak over what
// was resident when the step began (the step's own memory, the bench's
// 19 MB of key texts excluded), and the size of the keys.
void reportMemory(benchmark::State& state, double residentAtStart) {
    double peak = peakRssMb();
    state.counters["peak_rss_MB"] = peak;
    state.counters["step_peak_MB"] = peak - residentAtStart;
    state.counters["keys_MB"] = double(kRecords) * kKeySize / (1024.0 * 1024.0);
}

void appendRecords(const std::string& driver, const char* table) {
    std::string path = scratch().file(table);
    DBCreate(path, {{"NAME", 'C', kKeySize, 0}, {"AMOUNT", 'N', 10, 0}}, driver);
    int h = DBUseArea(path, {driver, "", false, false});
    WorkArea* a = area(h);
    for (int i = 0; i < kRecords; ++i) {
        a->append();
        a->fieldPut(1, Usual(scratch().key(std::size_t(i))));
        a->fieldPut(2, Usual(i));
    }
    closeArea(h);
}

void BM_Append(benchmark::State& state) {
    scratch();
    double start = currentRssMb();
    for (auto _ : state) appendRecords("DBFNTX", "NTXBENCH.DBF");
    reportMemory(state, start);
}

void buildOrder(benchmark::State& state, const std::string& driver, const char* table, const char* bag) {
    std::string path = scratch().file(table);
    if (!std::filesystem::exists(path)) {
        state.PauseTiming();
        appendRecords(driver, table);
        state.ResumeTiming();
    }
    int h = DBUseArea(path, {driver, "", false, false});
    OrdCreate(scratch().file(bag), "NAME", "NAME", Usual());
    closeArea(h);
}

void BM_BuildNtx(benchmark::State& state) {
    double start = currentRssMb();
    for (auto _ : state) buildOrder(state, "DBFNTX", "NTXBENCH.DBF", "NAME.NTX");
    reportMemory(state, start);
}

void BM_BuildCdx(benchmark::State& state) {
    double start = currentRssMb();
    for (auto _ : state) buildOrder(state, "DBFCDX", "CDXBENCH.DBF", "CDXBENCH.CDX");
    reportMemory(state, start);
}

void seeks(benchmark::State& state, const std::string& driver, const char* table, const char* bag) {
    double start = currentRssMb();
    int h = DBUseArea(scratch().file(table), {driver, "", false, true});
    WorkArea* a = area(h);
    a->setIndex(scratch().file(bag));
    std::mt19937 rng(7);
    long found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSeeks; ++i) found += a->seek(Usual(scratch().key(rng() % kRecords))) ? 1 : 0;
    }
    state.counters["found"] = double(found);
    closeArea(h);
    reportMemory(state, start);
}

void BM_SeekNtx(benchmark::State& state) { seeks(state, "DBFNTX", "NTXBENCH.DBF", "NAME.NTX"); }
void BM_SeekCdx(benchmark::State& state) { seeks(state, "DBFCDX", "CDXBENCH.DBF", "CDXBENCH.CDX"); }

}  // namespace

BENCHMARK(BM_Append)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNtx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCdx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekNtx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekCdx)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
