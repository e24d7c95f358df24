// Benchmark of the expression compiler's worst cases: every built-in that
// takes a count or a length, and the text search, called with the largest
// arguments an expression can give them (texts of 65535 bytes, counts of
// two thousand million, results at the longest text). Each case is one
// evaluation of an already compiled block.
//
// Target: each case below one millisecond. A built-in works in time
// linear in its inputs and its result, so none of them depends on the
// count alone; a count that makes nothing costs nothing.
//
// The "text/..." cases are whole expressions of 64 KiB that repeat such a
// call as often as their text allows: they show what the linear bound
// means for a text made of thousands of the costliest operations.
#include "platform/error/error.h"
#include "platform/macro/compile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string text;
};

// A list expression of 64 KiB: the block's head, then the item repeated.
std::string repeated(const std::string& head, const std::string& item) {
    std::string text = "{|x, y| " + head;
    while (text.size() + item.size() + 2 < 65536) text += "," + item;
    return text + "}";
}

std::vector<Case> cases() {
    const std::string a = "REPLICATE(\"a\", 65535)";
    const std::string sets = "x := " + a + ", y := " + a;
    return {
        {"REPLICATE/empty text, 2e9", "REPLICATE(\"\", 2000000000)"},
        {"REPLICATE/1 byte, 65535", a},
        {"REPLICATE/3 bytes, 21845", "REPLICATE(\"abc\", 21845)"},
        {"REPLICATE/overflow, 2e9", "REPLICATE(\"ab\", 2000000000)"},
        {"SPACE/65535", "SPACE(65535)"},
        {"SPACE/overflow, 2e9", "SPACE(2000000000)"},
        {"PADL/65535", "PADL(\"\", 65535)"},
        {"PADR/65535", "PADR(1.5, 65535, \"*\")"},
        {"PADC/65535", "PADC(DATE(), 65535)"},
        {"PADC/overflow, 2e9", "PADC(\"a\", 2000000000)"},
        {"STR/width 65535", "STR(1.5, 65535, 65000)"},
        {"STRZERO/width 65535", "STRZERO(-(10 ** 300), 65535, 30000)"},
        {"TRANSFORM/template 64001", "TRANSFORM(1.5, REPLICATE(\"9\", 32000) + \".\" + REPLICATE(\"9\", 32000))"},
        {"ROUND/2e9 decimals", "ROUND(1.5, 2000000000)"},
        {"SUBSTR/65535", "SUBSTR(" + a + ", 2, 2000000000)"},
        {"LEFT/65535", "LEFT(" + a + ", 2000000000)"},
        {"RIGHT/65535", "RIGHT(" + a + ", 2000000000)"},
        {"AT/periodic 32768 in 65535", "AT(REPLICATE(\"a\", 32767) + \"b\", " + a + ")"},
        {"$/periodic 32768 in 65535", "REPLICATE(\"a\", 32767) + \"b\" $ " + a},
        {"VAL/65535 digits", "VAL(REPLICATE(\"9\", 65535))"},
        {"DESCEND/65535", "DESCEND(" + a + ")"},
        {"=/65535", a + " = " + a},
        {"text/SPACE(65535) repeated", repeated("0", "SPACE(65535)")},
        {"text/comparisons of 65535 repeated", repeated(sets, "x=y")},
    };
}

void evaluate(benchmark::State& state, const std::string& text) {
    kx::HandlerGuard quiet([](const kx::Error&) { return kx::Usual(); });
    std::string error;
    const auto block = kx::macro::tryCompile(text, &error);
    if (!block) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(block->eval({}));
}

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : cases())
        benchmark::RegisterBenchmark(c.name, evaluate, c.text)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
