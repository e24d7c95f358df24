// Benchmark of the xBase engine on a table of a million records (NAME
// C(20) of random text, AMOUNT N(10) counting up), and on one of four
// million for the steps whose cost must not grow with the table. Every step
// runs once and reports its time; the memory counters are in MB.
//
//   Append              1,000,000 appends                              <= 0.25 s
//   BuildNtxNumeric     INDEX ON AMOUNT (NTX)                          <= 0.10 s
//   BuildNtxCharacter   INDEX ON NAME (NTX)                            <= 0.24 s
//   BuildCdx            INDEX ON NAME TAG NAME (CDX)                   <= 0.28 s
//   SeekNtx / SeekCdx   open, then 100,000 random seeks                <= 0.15 s
//   FirstSeek*          a fresh process opens the 1M order, one seek   <= 3 ms, <= 8 MB
//   AppendTwoOrders     100 appends with NAME and AMOUNT open          <= 20 ms
//   KeyChanges*         100 key changes under record locks, shared     <= 20 ms at 1M and 4M
//   Build4MPeak*        a fresh process builds an order of 4M keys     <= 64 MB peak
//
// The fresh-process steps run this program again with --probe, so that
// their memory is their own and no page of an earlier step is cached.
#include "platform/error/error.h"
#include "platform/rdd/workareas.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace kx;
using namespace kx::rdd;

constexpr int kRecords = 1'000'000;
constexpr int kBigRecords = 4'000'000;
constexpr int kSeeks = 100'000;
// Also the width of the NAME column in fill(), so a key from keyOf fills the field exactly and a
// seek compares without padding.
constexpr int kKeySize = 20;

// Each character takes one more mixing round of x and then its remainder by 36, the size of the
// alphabet. Since the text depends on i alone, a seek can work out the key of a record without
// reading the table.
std::string keyOf(std::uint64_t i) {
    // the same random text for a record number on every run
    std::uint64_t x = i * 0x9E3779B97F4A7C15ull + 1998;
    std::string k(kKeySize, ' ');
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (auto& c : k) {
        x ^= x >> 29, x *= 0xBF58476D1CE4E5B9ull, x ^= x >> 32;
        c = alphabet[x % 36];
    }
    return k;
}

// A fresh directory under KX_BENCH_DIR, or the system's temporary directory when that is unset.
// mkdtemp replaces the six X's in tmpl in place, which is why the string must be writable. The
// destructor passes an error_code so that a failed removal does not throw.
struct Scratch {
    std::string dir;
    Scratch() {
        const char* base = std::getenv("KX_BENCH_DIR");
        std::string tmpl =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "kxbenchXXXXXX")
                .string();
        dir = ::mkdtemp(tmpl.data());
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return dir + "/" + name; }
};

// Made on first use and removed at normal process exit, so the tables and orders in it are shared
// by all steps of a run. A --probe process gets its paths as arguments and does not call this, so
// it neither makes nor removes a directory.
Scratch& scratch() {
    static Scratch s;
    return s;
}

// Linux gives ru_maxrss in KiB. It is the high-water mark of the whole process and does not fall
// again, so a step's figure also covers the steps and the table making before it.
double peakRssMb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The second number in statm is the resident size in pages: 2560 pages of 4096 bytes give 10 MB.
// An unreadable file gives 0.
double currentRssMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Processor time of all threads of this process. Child processes are not in it, which is why the
// probe steps report the child's own numbers instead.
double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Record i + 1 gets keyOf(i) and AMOUNT i; the seeks rely on this numbering. No order is open
// here, so the appends carry no index upkeep. Of the two flags in the open options, the first is
// true just in keyChanges, which locks records, and the second just where a step only reads.
void fill(const std::string& driver, const std::string& table, int records) {
    DBCreate(table, {{"NAME", 'C', kKeySize, 0}, {"AMOUNT", 'N', 10, 0}}, driver);
    int h = DBUseArea(table, {driver, "", false, false});
    WorkArea* a = area(h);
    for (int i = 0; i < records; ++i) {
        a->append();
        a->fieldPut(1, Usual(keyOf(std::uint64_t(i))));
        a->fieldPut(2, Usual(i));
    }
    closeArea(h);
}

// A table of the bench, made the first time a step needs it (before the
// step's timing starts).
std::string table(const std::string& driver, int records) {
    // One million records give N1M.DBF or C1M.DBF, four million N4M.DBF or C4M.DBF. The first
    // letter matters: isCdx tells the driver from it.
    std::string name = std::string(driver == "DBFCDX" ? "C" : "N") + std::to_string(records / 1'000'000) + "M.DBF";
    std::string path = scratch().file(name);
    if (!std::filesystem::exists(path)) {
        fill(driver, path, records);
    }
    return path;
}

bool isCdx(const std::string& tablePath) { return std::filesystem::path(tablePath).filename().string()[0] == 'C'; }

// CDX: the table's production bag (C1M.CDX); NTX: a file an order (N1MNAME.NTX).
std::string bagOf(const std::string& tablePath, const char* tag) {
    // Cuts off ".DBF". For NTX the tag adds at most four letters, so AMOUNT gives N1MAMOU.NTX; two
    // tags with the same first four letters would share a file.
    std::string base = tablePath.substr(0, tablePath.size() - 4);
    return isCdx(tablePath) ? base + ".CDX" : base + std::string(tag).substr(0, 4) + ".NTX";
}

// Builds the order whether or not its bag exists, which the timed steps need. OrdCreate is given
// no area, so it relies on the one opened just before it.
void buildOrder(const std::string& tablePath, const char* tag, const char* key) {
    std::string driver = isCdx(tablePath) ? "DBFCDX" : "DBFNTX";
    int h = DBUseArea(tablePath, {driver, "", false, false});
    OrdCreate(bagOf(tablePath, tag), tag, key, Usual());
    closeArea(h);
}

// An order of the bench, built the first time a step needs it (untimed).
void ensureOrder(const std::string& tablePath, const char* tag, const char* key) {
    std::string bag = bagOf(tablePath, tag);
    // An NTX file holds a single order, so its existence settles the question. A CDX bag can hold
    // several tags, so it is opened and asked for this one; if the tag is missing, the order is
    // built after the area is closed.
    if (std::filesystem::exists(bag)) {
        if (!isCdx(tablePath)) return;
        int h = DBUseArea(tablePath, {"DBFCDX", "", false, true});
        area(h)->setIndex(bag);
        bool has = area(h)->orderNumber(tag) > 0;
        closeArea(h);
        if (has) return;
    }
    buildOrder(tablePath, tag, key);
}

// The caller takes cpuStart after its untimed preparation, so cpu_s leaves that out, while the
// peak memory does not.
void report(benchmark::State& state, double cpuStart) {
    state.counters["cpu_s"] = cpuSeconds() - cpuStart;
    state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_Append(benchmark::State& state) {
    double cpu = cpuSeconds();
    // Calls fill directly, because table() would skip the work if the file existed. The N1M.DBF it
    // leaves is the one the later NTX steps use.
    for (auto _ : state) fill("DBFNTX", scratch().file("N1M.DBF"), kRecords);
    report(state, cpu);
}

void build(benchmark::State& state, const std::string& driver, const char* tag, const char* key) {
    std::string path = table(driver, kRecords);
    double cpu = cpuSeconds();
    for (auto _ : state) buildOrder(path, tag, key);
    report(state, cpu);
}

void BM_BuildNtxNumeric(benchmark::State& state) { build(state, "DBFNTX", "AMOUNT", "AMOUNT"); }
void BM_BuildNtxCharacter(benchmark::State& state) { build(state, "DBFNTX", "NAME", "NAME"); }
void BM_BuildCdx(benchmark::State& state) { build(state, "DBFCDX", "NAME", "NAME"); }

void seeks(benchmark::State& state, const std::string& driver) {
    std::string path = table(driver, kRecords);
    ensureOrder(path, "NAME", "NAME");
    std::mt19937 rng(7);
    long found = 0;
    double cpu = cpuSeconds();
    for (auto _ : state) {
        int h = DBUseArea(path, {driver, "", false, true});
        WorkArea* a = area(h);
        a->setIndex(bagOf(path, "NAME"));
        a->setOrder(std::string_view("NAME"));
        // The fixed seed gives the same keys on every run, and all come from the indexes 0 to
        // 999,999 that fill() wrote. As long as no NAME has been changed, every seek hits and the
        // found counter reads 100,000.
        for (int i = 0; i < kSeeks; ++i) found += a->seek(Usual(keyOf(rng() % kRecords))) ? 1 : 0;
        closeArea(h);
    }
    state.counters["found"] = double(found);
    report(state, cpu);
}

void BM_SeekNtx(benchmark::State& state) { seeks(state, "DBFNTX"); }
void BM_SeekCdx(benchmark::State& state) { seeks(state, "DBFCDX"); }

// Runs this program again with the arguments; the numbers it prints.
std::vector<double> probe(const std::vector<std::string>& args) {
    // popen runs a shell, in which /proc/self/exe would be the shell itself; naming this process
    // by number gives the right program.
    std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --probe";
    // The single quotes let an argument contain spaces, but it must not contain a single quote.
    for (const auto& a : args) command += " '" + a + "'";
    std::vector<double> out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        double v;
        while (std::fscanf(p, "%lf", &v) == 1) out.push_back(v);
        ::pclose(p);
    }
    return out;
}

// The time the benchmark itself shows includes starting the process; first_seek_ms is measured
// inside the child. If the child fails, fewer than three numbers come back and the counters are
// left out.
void firstSeek(benchmark::State& state, const std::string& driver) {
    std::string path = table(driver, kRecords);
    ensureOrder(path, "NAME", "NAME");
    std::vector<double> r;
    for (auto _ : state) r = probe({"first-seek", path, bagOf(path, "NAME"), keyOf(4711)});
    if (r.size() == 3) {
        state.counters["first_seek_ms"] = r[0];
        state.counters["rss_growth_MB"] = r[1];
        state.counters["found"] = r[2];
    }
}

void BM_FirstSeekNtx(benchmark::State& state) { firstSeek(state, "DBFNTX"); }
void BM_FirstSeekCdx(benchmark::State& state) { firstSeek(state, "DBFCDX"); }

void BM_AppendTwoOrders(benchmark::State& state) {
    std::string path = table("DBFNTX", kRecords);
    ensureOrder(path, "NAME", "NAME");
    ensureOrder(path, "AMOUNT", "AMOUNT");
    int h = DBUseArea(path, {"DBFNTX", "", false, false});
    WorkArea* a = area(h);
    a->setIndex(bagOf(path, "NAME"));
    a->setIndex(bagOf(path, "AMOUNT"));
    double cpu = cpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            a->append();
            // Continues where fill() stopped: AMOUNT runs from 1,000,000 to 1,000,099. Both orders
            // are open, so each append must update two of them, and the commit counts towards the
            // time.
            a->fieldPut(1, Usual(keyOf(std::uint64_t(kRecords + i))));
            a->fieldPut(2, Usual(kRecords + i));
        }
        a->commit();
    }
    report(state, cpu);
    closeArea(h);
}

void keyChanges(benchmark::State& state, const std::string& driver, int records) {
    std::string path = table(driver, records);
    ensureOrder(path, "NAME", "NAME");
    int h = DBUseArea(path, {driver, "", true, false});
    WorkArea* a = area(h);
    a->setIndex(bagOf(path, "NAME"));
    a->setOrder(std::string_view("NAME"));
    std::mt19937 rng(11);
    double cpu = cpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Record numbers start at 1, so the remainder 0 to records - 1 is shifted up by one.
            a->goTo(std::uint32_t(rng() % std::uint32_t(records)) + 1);
            a->rlock();
            // The index lies past those fill() used, so the new key is not simply some record's
            // old one. The sum is made in 64 bits because rng() alone can reach the top of 32.
            a->fieldPut(1, Usual(keyOf(std::uint64_t(records) + std::uint64_t(rng()))));
            a->unlock();
        }
    }
    report(state, cpu);
    closeArea(h);
}

void BM_KeyChangesNtx1M(benchmark::State& state) { keyChanges(state, "DBFNTX", kRecords); }
void BM_KeyChangesNtx4M(benchmark::State& state) { keyChanges(state, "DBFNTX", kBigRecords); }
void BM_KeyChangesCdx1M(benchmark::State& state) { keyChanges(state, "DBFCDX", kRecords); }
void BM_KeyChangesCdx4M(benchmark::State& state) { keyChanges(state, "DBFCDX", kBigRecords); }

// KeyChanges*4M may already have left this order on disk; the child still does a full build, since
// it goes through buildOrder and not ensureOrder.
void build4M(benchmark::State& state, const std::string& driver) {
    std::string path = table(driver, kBigRecords);
    std::vector<double> r;
    for (auto _ : state) r = probe({"build", path});
    if (r.size() == 3) {
        state.counters["build_s"] = r[0];
        state.counters["peak_rss_MB"] = r[1];
        state.counters["peak_growth_MB"] = r[2];
    }
}

void BM_Build4MPeakNtx(benchmark::State& state) { build4M(state, "DBFNTX"); }
void BM_Build4MPeakCdx(benchmark::State& state) { build4M(state, "DBFCDX"); }

// ---- the fresh-process steps -------------------------------------------------

int probeMain(int argc, char** argv) {
    // Errors go to stderr because the parent reads stdout as bare numbers.
    HandlerGuard quiet([](const Error& e) -> Usual {
        std::fprintf(stderr, "error: %s\n", e.description.c_str());
        return {};
    });
    std::string what = argc > 2 ? argv[2] : "";
    if (what == "first-seek" && argc == 6) {
        std::string path = argv[3];
        std::string driver = isCdx(path) ? "DBFCDX" : "DBFNTX";
        // Both the memory and the clock are read before the table is opened, so the figures cover
        // opening the table and its order as well as the seek.
        double before = currentRssMb();
        auto t0 = std::chrono::steady_clock::now();
        int h = DBUseArea(path, {driver, "", false, true});
        WorkArea* a = area(h);
        a->setIndex(argv[4]);
        a->setOrder(std::string_view("NAME"));
        bool found = a->seek(Usual(std::string(argv[5])));
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Taken before closeArea, while whatever the open area holds is still in memory.
        double growth = currentRssMb() - before;
        closeArea(h);
        // firstSeek reads these three by position: milliseconds, growth in MB, found. The build
        // line below is matched with build4M in the same way.
        std::printf("%.3f %.2f %d\n", ms, growth, found ? 1 : 0);
        return 0;
    }
    if (what == "build" && argc == 4) {
        std::string path = argv[3];
        double before = currentRssMb();
        auto t0 = std::chrono::steady_clock::now();
        buildOrder(path, "NAME", "NAME");
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%.3f %.2f %.2f\n", s, peakRssMb(), peakRssMb() - before);
        return 0;
    }
    std::fprintf(stderr, "usage: rdd_bench --probe first-seek TABLE BAG KEY | build TABLE\n");
    return 2;
}

}  // namespace

// The steps run in the order they are registered, and they share files. The seeks must stay ahead
// of KeyChanges*, which overwrites names and would make some seeks miss. One iteration each, since
// a repeat would work on files already changed by the first.
BENCHMARK(BM_Append)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNtxNumeric)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildNtxCharacter)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCdx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekNtx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekCdx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSeekNtx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSeekCdx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendTwoOrders)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyChangesNtx1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyChangesCdx1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyChangesNtx4M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyChangesCdx4M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build4MPeakNtx)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build4MPeakCdx)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before benchmark::Initialize, so that the child handles --probe itself and runs no
    // benchmarks.
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0) return probeMain(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
