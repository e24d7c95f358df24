// Fuzz target: a dictionary directory written from the input, read into
// the GDD by the reader of its format as a conversion run does it.
//
// The input: one byte choosing the format (Orvane Qarn, Capella DDE with
// NTX or with CDX files, Zachary), then records until the input ends.
// A record starts with a byte choosing a table of the format's
// description by position; its fields follow in structure order, each as
// its type needs it: a character field as a text led by its length in
// one byte, a memo as a text led by its length in two bytes, a number as
// the text VAL() reads, a date as its eight DTOS() digits, a logical as
// one byte (odd is true). A record byte of 0xFF is a file of its own in
// the directory instead (name and contents, for the help files a
// dictionary names), and one of 0xC0 or more leaves the table it chooses
// out of the directory. The tables are written with the xBase engine and
// indexed, so the reader meets a well-formed directory whose contents
// are anything.
//
// The reader runs in a recovery frame with the run's error handling (an
// error of the database layer stops the conversion). However it ends, no
// dictionary table stays open, and no table or memo file of the
// dictionary has changed: only its index files may be rebuilt.
#include "dbclass/s_dbserver.h"
#include "dictionary/capella/datasource.h"
#include "dictionary/capella/schema.h"
#include "dictionary/gdd/database.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/zachary/datasource.h"
#include "dictionary/zachary/schema.h"
#include "frame/services/output.h"
#include "platform/error/error.h"
#include "platform/value/clipper.h"
#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvex;
namespace fs = std::filesystem;

namespace {

enum class Format { orvane, capellaNtx, capellaCdx, zachary };

// The most records one input writes, so that an input of record bytes
// alone stays quick.
constexpr std::size_t kMaxRecords = 256;

struct Record {
    std::size_t table;
    std::vector<kx::Usual> values;  // in structure order; fewer at the end of the input
};

struct Directory {
    Format format = Format::orvane;
    std::set<std::size_t> leftOut;
    std::vector<Record> records;
    std::vector<std::pair<std::string, std::string>> files;
};

const kxtest::ScratchDrive& drive() {
    static const kxtest::ScratchDrive scratch('F');
    return scratch;
}

const std::string kDictionary = "F:\\DICT\\";
const std::string kGdd = "F:\\GDD\\";

// The description the format's reader reads, over the dictionary directory.
std::shared_ptr<S_DATABASE> description(Format format) {
    switch (format) {
    case Format::orvane: {
        GDOQDATASOURCE source;
        source.SETPARAMETERS(kDictionary, "ABC", "ABCS", kDictionary);
        return source.DATABASE;
    }
    case Format::capellaNtx:
    case Format::capellaCdx: {
        auto database = S_DDDATABASE(nullptr, format == Format::capellaCdx ? "DBFCDX" : "DBFNTX");
        GDCPHELPTABLE(*database);
        database->PATH(kx::Usual(kDictionary));
        return database;
    }
    case Format::zachary: {
        auto database = GDZCDATABASE();
        database->PATH(kx::Usual(kDictionary));
        return database;
    }
    }
    return nullptr;
}

kx::Usual value(const FieldRow& field, kxtest::Input& input) {
    switch (field.type.empty() ? 'C' : field.type[0]) {
    case 'M': return kx::Usual(std::string(input.longText()));
    case 'N': {
        const kx::Number n = kx::Val(input.shortText());
        return kx::Usual(kx::Number(n.value, field.length, field.decimals));
    }
    case 'D': return kx::Usual(kx::SToD(input.bytes(8)));
    case 'L': return kx::Usual((input.byte() & 1) != 0);
    default: return kx::Usual(std::string(input.shortText()));
    }
}

// A file name the DOS view accepts: up to eight letters, digits or "_",
// a point and up to three more.
std::string dosName(std::string_view text) {
    std::string name;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (ok) name += c;
        else if ((c >= 'a' && c <= 'z')) name += char(c - 'a' + 'A');
        if (name.size() == 8) break;
    }
    if (name.empty()) name = "FILE";
    return name + (text.size() % 2 ? ".HLP" : ".TXT");
}

Directory decode(const std::uint8_t* data, std::size_t size, const S_DATABASE& layout) {
    kxtest::Input input(data, size);
    Directory d;
    d.format = Format(input.byte() % 4);
    const std::size_t tables = layout.TABLES.size();
    while (!input.empty() && d.records.size() < kMaxRecords) {
        const std::uint8_t choice = input.byte();
        if (choice == 0xFF) {
            const std::string name = dosName(input.shortText());
            d.files.emplace_back(name, std::string(input.longText()));
            continue;
        }
        const std::size_t table = choice % tables;
        if (choice >= 0xC0) {
            d.leftOut.insert(table);
            continue;
        }
        Record record{table, {}};
        for (const FieldRow& field : layout.TABLES[table]->XSTRUCT) {
            if (input.empty()) break;
            record.values.push_back(value(field, input));
        }
        d.records.push_back(std::move(record));
    }
    return d;
}

// The bytes of the dictionary's table and memo files, by name.
std::map<std::string, std::string> tableFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(drive().host("DICT"))) {
        const std::string ext = kx::Upper(entry.path().extension().string());
        if (ext == ".DBF" || ext == ".DBT" || ext == ".FPT")
            files[entry.path().filename().string()] = kxtest::readFile(entry.path());
    }
    return files;
}

void write(const Directory& d, S_DATABASE& database) {
    kx::HandlerGuard quiet([](const kx::Error&) { return kx::Usual(); });
    for (std::size_t i = 0; i < database.TABLES.size(); ++i)
        database.TABLES[i]->OPENMODE = d.leftOut.count(i) ? openmode::excluded : openmode::ordinary;
    database.CREATE();
    database.NETUSE();
    for (const Record& record : d.records) {
        const TableSpecPtr& table = database.TABLES[record.table];
        S_DBSERVER* server = table->hasServer() ? table->server() : nullptr;
        if (!server || !server->APPEND()) continue;
        for (std::size_t f = 0; f < record.values.size(); ++f) server->server().fieldPut(int(f + 1), record.values[f]);
    }
    database.REINDEX();
    database.CLOSE();
    for (const auto& [name, bytes] : d.files) drive().write("DICT/" + name, bytes);
}

void read(Format format) {
    std::unique_ptr<GDDATASOURCE> source;
    switch (format) {
    case Format::orvane: {
        auto oq = std::make_unique<GDOQDATASOURCE>();
        oq->SETPARAMETERS(kDictionary, "ABC", "ABCS", kDictionary);
        source = std::move(oq);
        break;
    }
    case Format::capellaNtx:
    case Format::capellaCdx:
        source = std::make_unique<GDCPDATASOURCE>(kDictionary);
        source->SETPARAMETERS(kDictionary);
        break;
    case Format::zachary:
        source = std::make_unique<GDZCDATASOURCE>();
        source->SETPARAMETERS(kDictionary);
        break;
    }
    {
        // As in a run: an error of the database layer stops the conversion.
        kx::HandlerGuard stop([](const kx::Error& e) -> kx::Usual { PROCESSFATAL(e.description); });
        kx::recover([&] { source->SOURCE2COMMON(kGdd); }, [](const kx::FatalStop&) {});
    }
    for (const TableSpecPtr& table : source->DATABASE->TABLES)
        if (table->hasServer()) kxtest::broken("a dictionary table left open");
}

// The GDD of the whole fuzzing run, created once and emptied before each
// input, as the conversion driver leaves it for a reader.
S_DATABASE& gdd() {
    static const DatabasePtr database = [] {
        kxtest::startQuietGui();
        fs::create_directories(drive().host("GDD"));
        auto db = GDGDDATABASE("DBFNTX");
        db->PATH(kx::Usual(kGdd));
        db->CREATE();
        db->NETUSE();
        db->REINDEX();
        db->SETINDEX();
        return db;
    }();
    return *database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    S_DATABASE& common = gdd();
    {
        kx::HandlerGuard quiet([](const kx::Error&) { return kx::Usual(); });
        common.ZAP();
    }
    fs::remove_all(drive().host("DICT"));
    fs::create_directories(drive().host("DICT"));

    const Format format = Format((size ? data[0] : 0) % 4);
    const auto layout = description(format);
    const Directory directory = decode(data, size, *layout);
    write(directory, *layout);

    const auto before = tableFiles();
    read(format);
    if (tableFiles() != before) kxtest::broken("a dictionary table or memo file changed");
    PROCESSFAILED(false);
    return 0;
}
