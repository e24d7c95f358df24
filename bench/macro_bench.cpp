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
// The "text/..." cases are whole expressions of 64 KiB that repeat an
// operation as often as their text allows, each over the longest texts it
// can be given: they are the search for the costliest expression. Every
// evaluation works within a budget, so such a text ends in "Expression too
// costly" well within the target instead of running for a quarter of a
// second; "record/..." do the same with the fields of a record, as an index
// key or a FOR condition would.
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/environment.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    std::string text;
};

// A list expression of 64 KiB: the block's head, then the item repeated.
std::string repeated(const std::string& head, const std::string& item) {
    std::string text = "{|x, y, s, n, d, t| " + head;
    while (text.size() + item.size() + 2 < 65536) text += "," + item;
    return text + "}";
}

// An item nested in itself as deep as the compiler allows, around `core`.
std::string nested(const std::string& open, const std::string& close, const std::string& core, int depth) {
    std::string text = core;
    for (int i = 0; i < depth; ++i) text = open + text + close;
    return text;
}

// A record whose fields are as long as a record's fields get: a text field
// of 254 bytes and a memo of 65535.
class LongRecord : public kx::macro::Environment {
public:
    kx::macro::Lookup getField(std::string_view, std::string_view name, kx::Usual& value) override {
        if (kx::macro::sameName(name, "NAME")) value = kx::Usual(std::string(254, 'a'));
        else if (kx::macro::sameName(name, "NOTES")) value = kx::Usual(std::string(65535, 'a'));
        else if (kx::macro::sameName(name, "QTY")) value = kx::Usual(kx::Number(12, 5, 0));
        else if (kx::macro::sameName(name, "JOINED")) value = kx::Usual(kx::Date::fromYmd(1995, 1, 2));
        else return kx::macro::Lookup::NoField;
        return kx::macro::Lookup::Found;
    }
    kx::macro::Lookup putField(std::string_view, std::string_view, const kx::Usual&) override {
        return kx::macro::Lookup::NoField;
    }
    long recNo() override { return 1; }
    bool deleted() override { return false; }
};

std::vector<Case> cases() {
    const std::string a = "REPLICATE(\"a\", 65535)";
    // x, y: 65535 "a"s; s: 65535 blanks; n: a needle of 32768 that a plain
    // search tries at every place of x; d: 65535 digits; t: a template of
    // 64001 digit places.
    const std::string sets =
        "x := " + a + ", y := " + a + ", s := SPACE(65535), n := REPLICATE(\"a\", 32767) + \"b\"" +
        ", d := REPLICATE(\"9\", 65535), t := REPLICATE(\"9\", 32000) + \".\" + REPLICATE(\"9\", 32000)";
    std::vector<Case> all = {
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
    };
    // Whole texts of 64 KiB, one operation repeated over the longest texts.
    // clang-format off
    const char* const items[] = {
        "0", "NIL", "x", "1+1", "x=y", "x==y", "x<y", "x!=y", "n$x", "x$y", "x+\"\"", "s-x",
        "UPPER(x)", "LOWER(x)", "TRIM(s)", "RTRIM(s)", "LTRIM(s)", "ALLTRIM(s)", "SUBSTR(x,2)",
        "LEFT(x,65534)", "RIGHT(x,65534)", "PADR(x,65535)", "PADL(\"\",65535)", "PADC(1,65535)",
        "SPACE(65535)", "REPLICATE(\"ab\",32767)", "STR(1,65535,65000)", "STRZERO(1,65535,65000)",
        "VAL(d)", "TRANSFORM(1,t)", "TRANSFORM(x,\"@!\")", "TRANSFORM(x,t)", "DESCEND(x)", "EMPTY(s)",
        "LEN(x)", "AT(n,x)", "AT(RIGHT(n,256),x)", "AT(RIGHT(n,32),x)", "AT(RIGHT(n,2),x)", "RIGHT(n,256)$x", "CTOD(x)", "STOD(x)", "DTOS(DATE())", "DTOC(DATE())", "IIF(x=y,x,y)",
        "VALTYPE(x)", "x+1", "-x", "x.AND.y", "ROUND(1.5,2000000000)",
    };
    // clang-format on
    for (const char* item : items) all.push_back({std::string("text/") + item, repeated(sets, item)});
    all.push_back({"text/a call of 32000 arguments", "{|| LEN(" + std::string(32000, ',') + ")}"});
    all.push_back({"text/UPPER nested 50 deep", repeated(sets, nested("UPPER(", ")", "x", 50))});
    all.push_back({"text/concatenation nested 50 deep", repeated(sets, nested("(", "+\"\")", "SUBSTR(x,2)", 50))});
    all.push_back({"text/IIF nested 50 deep", repeated(sets, nested("IIF(x=y,", ",1)", "x", 50))});
    // Against a record: the fields, the way a key or a condition reads them.
    const char* const fields[] = {"NOTES", "NOTES=NOTES", "NAME$NOTES", "UPPER(NOTES)", "NAME+NAME"};
    for (const char* item : fields) all.push_back({std::string("record/") + item, repeated("0", item)});
    return all;
}

void evaluate(benchmark::State& state, const std::string& text) {
    kx::HandlerGuard quiet([](const kx::Error&) { return kx::Usual(); });
    static LongRecord record;
    kx::macro::EnvironmentScope scope(&record);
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
        benchmark::RegisterBenchmark(c.name.c_str(), evaluate, c.text)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
