// Fuzz target: one of the files of a small table (its DBF, DBT or FPT
// memo, an NTX order or a CDX bag) is replaced by the input, then the table
// is opened, its orders opened and walked, every field read and a few
// seeks made. Every fault must end in an error object (the handler here
// records nothing and lets the operation give up), never in a crash, a
// sanitizer report or a hang.
#include "platform/error/error.h"
#include "platform/rdd/cdx/cdx_file.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/memo.h"
#include "platform/rdd/ntx/ntx_file.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace kx;
using namespace kx::rdd;

struct Template {
    std::string dir;
    struct File {
        std::string path;
        std::string bytes;
        const char* driver;
        const char* index;  // opened after the table
    };
    std::vector<File> files;

    static std::string slurp(const std::string& path) {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }

    void make(const std::string& driver, const char* name, const char* bag) {
        std::string table = dir + "/" + name + ".DBF";
        DBCreate(
            table,
            {{"NAME", 'C', 12, 0}, {"QTY", 'N', 6, 1}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTE", 'M', 10, 0}},
            driver);
        int h = DBUseArea(table, {driver, "", false, false});
        WorkArea* a = area(h);
        for (int i = 0; i < 120; ++i) {
            a->append();
            a->fieldPut(1, Usual("K" + std::to_string(i * 7919 % 1000)));
            a->fieldPut(2, Usual(Number(i - 50.5, 6, 1)));
            a->fieldPut(3, Usual(Date::fromYmd(1990 + i % 20, 1 + i % 12, 1 + i % 28)));
            a->fieldPut(4, Usual(i % 3 == 0));
            if (i % 4 == 0) a->fieldPut(5, Usual(std::string(std::size_t(i * 9), char('a' + i % 26))));
        }
        OrdCondSet(Usual("OK"), Usual());
        OrdCreate(dir + "/" + bag, "BYNAME", "UPPER(NAME)", Usual());
        OrdCreate(dir + "/" + (driver == "DBFCDX" ? std::string(bag) : std::string("BYQTY.NTX")), "BYQTY", "QTY",
                  Usual());
        closeArea(h);
    }

    Template() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kxfuzzXXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        HandlerGuard quiet([](const Error&) { return Usual(); });
        make("DBFNTX", "N", "BYNAME.NTX");
        make("DBFCDX", "C", "C.CDX");
        // clang-format off
        files = {
            {dir + "/N.DBF", "", "DBFNTX", "BYNAME.NTX"},
            {dir + "/N.DBT", "", "DBFNTX", "BYNAME.NTX"},
            {dir + "/BYNAME.NTX", "", "DBFNTX", "BYNAME.NTX"},
            {dir + "/C.DBF", "", "DBFCDX", "C.CDX"},
            {dir + "/C.FPT", "", "DBFCDX", "C.CDX"},
            {dir + "/C.CDX", "", "DBFCDX", "C.CDX"},
        };
        // clang-format on
        for (auto& f : files) f.bytes = slurp(f.path);
    }
    // Every run of the fuzzer (each job of its fork mode) leaves no
    // directory behind.
    ~Template() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Template t;
    if (size < 1) return 0;
    HandlerGuard quiet([](const Error&) { return Usual(); });
    const auto& file = t.files[data[0] % t.files.size()];
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    // the parsers alone
    try {
        if (file.path.ends_with(".NTX")) readNtx(input, file.path);
        if (file.path.ends_with(".CDX")) readCdx(input, file.path);
    } catch (const Failure&) {}

    // the whole engine over the damaged file
    put(file.path, data + 1, size - 1);
    int h = DBUseArea(
        file.path.substr(0, file.path.rfind('/')) + "/" + (file.driver == std::string("DBFCDX") ? "C.DBF" : "N.DBF"),
        {file.driver, "", false, false});
    if (h) {
        WorkArea* a = area(h);
        a->setIndex(t.dir + "/" + file.index);
        for (int order = 0; order <= a->orderCount(); ++order) {
            a->setOrder(order);
            int steps = 0;
            for (a->goTop(); !a->eof() && steps < 2000; a->skip(1), ++steps)
                for (int i = 1; i <= a->fieldCount(); ++i) a->fieldGet(i);
            a->goBottom();
            a->skip(-1);
            a->seek(Usual("K1"));
            a->seek(Usual(Number(3.5, 6, 1)));
        }
        closeArea(h);
    }
    // put the good file back for the next input
    put(file.path, reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
    return 0;
}
